#include "dormo/core/Startup.h"
#include "dormo/mainwindow/Main.h"

int main(int argc, char** argv)
{
    RegisterMainWindow();
    return WinMain(argc, argv);
}
