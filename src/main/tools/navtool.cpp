// navtool: bakes the navigation meshes of scenes and checks them.
//
//   navtool bake <scene.json> [<out.navmesh>]   gathers the scene's walkable geometry,
//                                               builds the mesh and writes the file
//                                               (default: beside the scene)
//   navtool check <scene.json>                  whether the file beside the scene
//                                               matches the scene
//   navtool info <file.navmesh>                 the file's header and mesh size
//   navtool cover <scene.json> [<out.json>]     scans the scene's cover map from its
//                                               CoverPoint children into the scene
//
// Exit status: 0 on success, 1 when the work fails (or the check finds a
// mismatch), 2 for a bad command line.

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "engine/Engine.h"
#include "engine/NavMeshBuilder.h"

// navtool_cover.cpp
int NavtoolCover(const std::vector<std::string>& arguments);

namespace {

constexpr const char* kUsage =
    "usage: navtool bake <scene.json> [<out.navmesh>]\n"
    "       navtool check <scene.json>\n"
    "       navtool info <file.navmesh>\n"
    "       navtool cover <scene.json> [<out.json>]\n"
    "       navtool --help\n"
    "\n"
    "Exit status: 0 on success, 1 when the work fails (or the check finds a mismatch), 2 for a bad command line.\n";

using game::CommandLine;
using game::UsageError;

// The operands of a command after its name.
std::vector<std::string> Operands(const std::vector<std::string>& arguments, std::size_t min, std::size_t max) {
    CommandLine line;
    line.Operands(min, max);
    line.Parse(arguments, 1);
    return line.get_Operands();
}

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int Bake(const std::vector<std::string>& arguments) {
    const std::vector<std::string> operands = Operands(arguments, 1, 2);
    const std::string out = operands.size() == 2 ? operands[1] : engine::NavMeshBuilder::FileForScene(operands[0]);
    engine::Engine world;
    std::string error;
    if (!engine::NavMeshBuilder::BakeScene(operands[0], out, error)) {
        std::cerr << "navtool: " << operands[0] << ": " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << out << "\n";
    return 0;
}

int Check(const std::vector<std::string>& arguments) {
    const std::vector<std::string> operands = Operands(arguments, 1, 1);
    engine::Engine world;
    engine::NavMeshSource source;
    if (!engine::NavMeshBuilder::GatherScene(operands[0], source)) {
        std::cerr << "navtool: " << operands[0] << " carries no NavMeshSettings\n";
        return 1;
    }
    const std::string file = engine::NavMeshBuilder::FileForScene(operands[0]);
    std::string bytes, error;
    engine::NavMeshFileContents contents;
    if (!ReadFile(file, bytes)) {
        std::cerr << "navtool: " << file << " is missing\n";
        return 1;
    }
    if (!engine::NavMeshBuilder::DecodeFile(bytes, contents, error)) {
        std::cerr << "navtool: " << file << ": " << error << "\n";
        return 1;
    }
    if (contents.hash != source.Hash()) {
        std::cerr << "navtool: " << file << " is stale; bake it again\n";
        return 1;
    }
    std::cout << file << " matches its scene\n";
    return 0;
}

int Info(const std::vector<std::string>& arguments) {
    const std::vector<std::string> operands = Operands(arguments, 1, 1);
    std::string bytes, error;
    engine::NavMeshFileContents contents;
    if (!ReadFile(operands[0], bytes)) {
        std::cerr << "navtool: " << operands[0] << " cannot be read\n";
        return 1;
    }
    if (!engine::NavMeshBuilder::DecodeFile(bytes, contents, error)) {
        std::cerr << "navtool: " << operands[0] << ": " << error << "\n";
        return 1;
    }
    std::cout << "version " << engine::NavMeshBuilder::FileVersion << "\nhash " << std::hex << contents.hash << std::dec
              << "\nagent radius " << contents.agentRadius << "\nagent height " << contents.agentHeight
              << "\nareas " << contents.areaNames.size() << "\nmesh bytes " << contents.detourData.size() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> given(argv + 1, argv + argc);
    return CommandLine::Run("navtool", kUsage, given, std::cout, std::cerr, [&] {
        const std::vector<std::string> arguments = CommandLine::CommandFirst(given);
        const std::string& command = arguments[0];
        if (command == "bake") return Bake(arguments);
        if (command == "check") return Check(arguments);
        if (command == "info") return Info(arguments);
        if (command == "cover") return NavtoolCover(arguments);
        throw UsageError("unknown command '" + command + "'");
    });
}
