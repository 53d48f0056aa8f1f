// The fonts the program was designed with, mapped once at start-up onto the fonts of this
// system: 宋体 -> Noto Serif CJK SC, the Latin UI fonts -> DejaVu Sans, the phonetic fonts ->
// Charis SIL (transcriptions are Unicode IPA), BatangChe -> DejaVu Sans Mono.
#pragma once

namespace velaro {

void registerFontSubstitutions();

}  // namespace velaro
