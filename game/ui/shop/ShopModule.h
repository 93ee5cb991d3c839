#pragma once

// Registers the shop's screens and widgets (skin shop, gift pop-up, coin bar, reward and buy
// buttons, bonus pointer, glow) and connects the play screen's SKINS button and the coin bar
// that opens with play.
void RegisterShopTypes();
