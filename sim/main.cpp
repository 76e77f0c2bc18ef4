// mlsim: runs a generated sketch's firmware on a simulated board.
#include "commandline.h"

#include <iostream>

int main(int argc, char** argv)
{
    return RunMlsim(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
