// navtool cover <scene.json> [<out.json>]: scans the scene's cover map from its
// CoverPoint children and writes the segments into the scene (or into out).

#include <iostream>
#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "engine/Engine.h"
#include "weapons/CoverMapBake.h"

int NavtoolCover(const std::vector<std::string>& arguments) {
    game::CommandLine line;
    line.Operands(1, 2);
    line.Parse(arguments, 1);
    const std::vector<std::string>& operands = line.get_Operands();
    const std::string out = operands.size() == 2 ? operands[1] : std::string();
    engine::Engine world;
    std::string error;
    std::size_t count = 0;
    if (!game::CoverMapBake::BakeScene(operands[0], out, error, &count)) {
        std::cerr << "navtool: " << operands[0] << ": " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << count << " cover segments to " << (out.empty() ? operands[0] : out) << "\n";
    return 0;
}
