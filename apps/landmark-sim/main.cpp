// landmark-sim: the game headless, driven by a JSON-lines protocol or the balance bot.
// Everything lives in src/sim; see docs/simulator.md.
#include "sim/SimMain.h"

int main(int argc, char** argv) {
    return landmark::SimMain::Run(argc, argv);
}
