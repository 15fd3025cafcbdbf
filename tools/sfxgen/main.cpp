// sfxgen OUTDIR: synthesises every sound of the game from the recipes in this folder and writes
// them as WAV files below OUTDIR. Silent on success, a message and a non-zero exit otherwise.

#include "SoundBank.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sfxgen OUTDIR\n";
        return 2;
    }
    try {
        sfxgen::SoundBank::WriteAll(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "sfxgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
