/*
 * The build must define these macros as string literals; each accessor builds its string on the
 * first call and returns the same object afterwards.
 */
#include "common/ProjectPaths.h"

const std::string& ProjectSourceDir() {
    static const std::string path = MARKSMAN_SOURCE_DIR;
    return path;
}

const std::string& ShippedAssetsDir() {
    static const std::string path = MARKSMAN_SOURCE_DIR "/assets";
    return path;
}

const std::string& BuiltBundlesDir() {
    static const std::string path = MARKSMAN_BUNDLES_DIR;
    return path;
}

const std::string& BundleToolPath() {
    static const std::string path = MARKSMAN_BUNDLETOOL;
    return path;
}
