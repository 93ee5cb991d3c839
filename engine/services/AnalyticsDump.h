#pragma once

#include <string>

namespace engine {

// `parkour analytics dump`: prints the outbox of `dataDir` to stdout as JSON,
// {"pending":[...],"delivered":[...]}, each event {"id","stream","name","params":[{"name",
// "value"}...] in logging order,"time":"YYYY-MM-DDTHH:MM:SS.mmmZ"} plus the other fields of its
// body. No outbox yet prints two empty lists. Returns the exit code (0; 1 when unreadable).
int AnalyticsDumpCommand(const std::string& dataDir);

}  // namespace engine
