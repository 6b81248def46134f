// datatool: writes, checks and prints data-asset documents (see DataAssetTool).

#include <iostream>
#include <string>
#include <vector>

#include "gamedata/DataAssetTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return game::DataAssetTool::Run(arguments, std::cout, std::cerr);
}
