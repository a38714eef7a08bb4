#include "engine/render/FontLocator.h"

#ifdef __EMSCRIPTEN__

namespace nocta {

// The browser has no fontconfig and no system fonts we may read: the build
// puts a subset of the font, with every character of the game's texts, in
// the data file (scripts/web-font.py).
FontFile FontLocator::Find(const std::string&, const std::string& family) {
  return {"/fonts/NotoSansCJKjp-Regular.otf", 0, family};
}

}  // namespace nocta

#else

#include <fontconfig/fontconfig.h>

#include <memory>

namespace nocta {

FontFile FontLocator::Find(const std::string& language, const std::string& family) {
  auto fail = [&](const std::string& why) -> FontError {
    return FontError("no font for language \"" + language + "\" (" + why +
                     "); install the Debian package fonts-noto-cjk");
  };
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) throw fail("fontconfig could not load its configuration");
  std::unique_ptr<FcConfig, void (*)(FcConfig*)> configGuard(config, FcConfigDestroy);

  auto* lang = reinterpret_cast<const FcChar8*>(language.c_str());
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, lang);
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FcResult result;
  FcFontSet* set = FcFontSort(config, pattern, FcTrue, nullptr, &result);
  FcPatternDestroy(pattern);
  if (!set) throw fail("fontconfig lists no fonts");
  std::unique_ptr<FcFontSet, void (*)(FcFontSet*)> setGuard(set, FcFontSetDestroy);

  // The sorted list puts the best match first; take the first that really
  // covers the language and is a file FreeType can open.
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    FcLangSet* covered = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &covered) != FcResultMatch ||
        FcLangSetHasLang(covered, lang) != FcLangEqual)
      continue;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    FontFile out;
    out.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) out.faceIndex = index;
    FcChar8* name = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch)
      out.family = reinterpret_cast<const char*>(name);
    return out;
  }
  throw fail("fontconfig found none that covers it");
}

}  // namespace nocta

#endif
