#include "app/app.h"

int main(int argc, char** argv) { return zumi::RunProgram(zumi::Program::Game, argc, argv, zumi::PlayInWindow); }
