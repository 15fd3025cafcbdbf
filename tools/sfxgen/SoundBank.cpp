/*
 * Renders each effect recipe and then the background music, writing every result under outDir; an
 * exception abandons the remaining files.
 */
#include "SoundBank.h"

#include "Music.h"
#include "SoundEffects.h"
#include "WavWriter.h"

namespace sfxgen {

void SoundBank::WriteAll(const std::filesystem::path& outDir) {
    for (const SoundEffects::Recipe& recipe : SoundEffects::All()) {
        WavWriter::Write(outDir / recipe.mFile, recipe.Render());
    }
    WavWriter::Write(outDir / Music::cBgmFile, Music::RenderBgm());
}

} // namespace sfxgen
