// navtool: bakes the navigation meshes of scenes and checks them.
//
//   navtool bake <scene.json> [<out.navmesh>]   gathers the scene's walkable geometry,
//                                               builds the mesh and writes the file
//                                               (default: beside the scene)
//   navtool check <scene.json>                  whether the file beside the scene
//                                               matches the scene
//   navtool info <file.navmesh>                 the file's header and mesh size
//
// Exit status: 0 on success, 1 when the work fails (or the check finds a
// mismatch), 2 for a bad command line.

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/NavMeshBuilder.h"

namespace {

constexpr const char* kUsage =
    "usage: navtool bake <scene.json> [<out.navmesh>]\n"
    "       navtool check <scene.json>\n"
    "       navtool info <file.navmesh>\n";

int Usage(const std::string& problem) {
    std::cerr << "navtool: " << problem << "\n" << kUsage;
    return 2;
}

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int Bake(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2 || arguments.size() > 3) return Usage("bake takes a scene and an optional output file");
    const std::string out = arguments.size() == 3 ? arguments[2] : engine::NavMeshBuilder::FileForScene(arguments[1]);
    engine::Engine world;
    std::string error;
    if (!engine::NavMeshBuilder::BakeScene(arguments[1], out, error)) {
        std::cerr << "navtool: " << arguments[1] << ": " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << out << "\n";
    return 0;
}

int Check(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) return Usage("check takes a scene");
    engine::Engine world;
    engine::NavMeshSource source;
    if (!engine::NavMeshBuilder::GatherScene(arguments[1], source)) {
        std::cerr << "navtool: " << arguments[1] << " carries no NavMeshSettings\n";
        return 1;
    }
    const std::string file = engine::NavMeshBuilder::FileForScene(arguments[1]);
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
    if (arguments.size() != 2) return Usage("info takes a navigation file");
    std::string bytes, error;
    engine::NavMeshFileContents contents;
    if (!ReadFile(arguments[1], bytes)) {
        std::cerr << "navtool: " << arguments[1] << " cannot be read\n";
        return 1;
    }
    if (!engine::NavMeshBuilder::DecodeFile(bytes, contents, error)) {
        std::cerr << "navtool: " << arguments[1] << ": " << error << "\n";
        return 1;
    }
    std::cout << "version " << engine::NavMeshBuilder::FileVersion << "\nhash " << std::hex << contents.hash << std::dec
              << "\nagent radius " << contents.agentRadius << "\nagent height " << contents.agentHeight
              << "\nareas " << contents.areaNames.size() << "\nmesh bytes " << contents.detourData.size() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) return Usage("no command");
    try {
        if (arguments[0] == "bake") return Bake(arguments);
        if (arguments[0] == "check") return Check(arguments);
        if (arguments[0] == "info") return Info(arguments);
        if (arguments[0] == "--help" || arguments[0] == "help") {
            std::cout << kUsage;
            return 0;
        }
    } catch (const std::exception& error) {
        std::cerr << "navtool: " << error.what() << "\n";
        return 1;
    }
    return Usage("unknown command '" + arguments[0] + "'");
}
