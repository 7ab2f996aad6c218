#include "game/locale/LanguageList.h"

#include "engine/scene/Reflect.h"

BH_REFLECT(LanguageEntry) {
    b.Field("code", &LanguageEntry::code);
    b.Field("name", &LanguageEntry::name);
    b.Field("language", &LanguageEntry::language);
    b.Field("scripts", &LanguageEntry::scripts);
    b.Field("regions", &LanguageEntry::regions);
    b.Field("textLanguage", &LanguageEntry::textLanguage);
}

BH_REFLECT(LanguageList) {
    b.Field("languages", &LanguageList::languages);
}
