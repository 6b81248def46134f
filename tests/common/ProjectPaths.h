#pragma once

#include <string>

// Folders of this checkout and its build, for tests that read shipped content
// or test data. One source file holds them, so that no other test object's
// compile line carries an absolute path (their compiler-cache entries are then
// shared between clones).
const std::string& ProjectSourceDir();
const std::string& ShippedAssetsDir();
const std::string& BuiltBundlesDir();
// The build's bundletool program.
const std::string& BundleToolPath();
