#pragma once

// Content checks over the booster and vehicle records under "Datas/" and "Characters/": every
// booster and every vehicle lasts a while (TimeUse above 0) and every vehicle booster has its
// vehicle. Each problem is one warning. Needs a current Runtime.
void RunBoosterChecks();
