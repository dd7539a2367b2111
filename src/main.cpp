// Molten Summit: the program's entry point.

#include "app/Application.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Application::Run catches what goes wrong inside it and ends with one line and an exit code.
    std::vector<std::string> args(argv + 1, argv + argc);
    App::Application application;
    return application.Run(args);
}
