/*
 * Runs the project's shared build script on a tiny CMake project in a temporary folder and checks
 * which stream the build output lands on. The fixture configures the project first, so the test
 * can skip where that fails; the script then builds in the same folder, with each stream caught in
 * its own file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "common/ProjectPaths.h"

namespace fs = std::filesystem;

namespace {

// A throw-away CMake project of one target that prints a line as it builds,
// configured in its own build folder; removed on destruction.
class TinyBuild {
public:
    TinyBuild() {
        std::random_device random;
        root = fs::temp_directory_path() / ("marksman-build-script-" + std::to_string(random()));
        fs::create_directories(root / "source");
        std::ofstream(root / "source" / "CMakeLists.txt")
            << "cmake_minimum_required(VERSION 3.16)\n"
               "project(tiny NONE)\n"
               "add_custom_target(speak COMMAND echo built-the-target)\n";
        // Needs root set and the source file closed, which the temporary stream does at the end of
        // its statement.
        configured = Shell("cmake -S '" + (root / "source").string() + "' -B '" + get_buildDir() +
                           "' -G Ninja >/dev/null 2>&1") == 0;
    }
    ~TinyBuild() {
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the test process.
        std::error_code error;
        fs::remove_all(root, error);
    }
    TinyBuild(const TinyBuild&) = delete;
    TinyBuild& operator=(const TinyBuild&) = delete;

    [[nodiscard]] bool get_configured() const { return configured; }
    [[nodiscard]] std::string get_buildDir() const { return (root / "build").string(); }
    [[nodiscard]] std::string File(const char* name) const { return (root / name).string(); }

    static int Shell(const std::string& command) {
        const int status = std::system(command.c_str());
        // An exit with 3 gives 3; a shell ended by a signal gives -1, so neither passes for
        // success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    fs::path root;
    bool configured = false;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(BuildScript, TheBuildLeavesStandardOutputToTheGame) {
    const TinyBuild build;
    if (!build.get_configured()) GTEST_SKIP() << "cmake with ninja is not here";
    // As play.sh does: source the shared script, build, then the game would print.
    const std::string script = ProjectSourceDir() + "/scripts/common.sh";
    const int code = TinyBuild::Shell("BUILD_DIR='" + build.get_buildDir() + "' bash -c 'source \"" + script +
                                      "\" && configure_and_build --target speak' >'" + build.File("out.txt") +
                                      "' 2>'" + build.File("err.txt") + "'");
    ASSERT_EQ(code, 0) << ReadAll(build.File("err.txt"));
    // ReadAll also gives an empty string for a file it can't open, but the zero code above means
    // the shell did create out.txt.
    EXPECT_EQ(ReadAll(build.File("out.txt")), "");
    // The build still speaks, where the user sees it.
    const std::string err = ReadAll(build.File("err.txt"));
    EXPECT_NE(err.find("built-the-target"), std::string::npos) << err;
    EXPECT_NE(err.find("==> building"), std::string::npos) << err;
}
