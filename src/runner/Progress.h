#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace runner {

// One line on how a run stands: "3:00  gold 412  bag 12/70  ore 7  speed
// Lv.1  bag Lv.2  weapon 2  checkpoint 5/9  key no".
std::string ProgressLine(engine::Engine& engine, double minutes);

}  // namespace runner
