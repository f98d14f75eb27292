/*
 * Starts the program by handing the game's hooks to RunApp.
 */
#include "content/bootstrap.h"
#include "platform/app/app.h"

int main(int argc, char** argv) { return lumora::RunApp(argc, argv, lumora::MakeGameHooks()); }
