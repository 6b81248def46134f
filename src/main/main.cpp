/*
 * Passes the arguments, minus the program name, to runner::Main and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "main/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return runner::Main(args, std::cout, std::cerr);
}
