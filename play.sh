#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game headless. Extra arguments
# go to the game (see ./play.sh --help).
source "$(dirname "$0")/scripts/common.sh"
install_packages
configure_and_build --target game_runner
exec "$BUILD_DIR/bin/game" --autoplay "$@"
