#pragma once
// Marks a label that shows one text of the language record: `field` names the record's field
// ("NextString"). The scene's LocalizationController writes it with the record it loads,
// hidden labels included, so a button shown later already reads in the player's language.
#include <string>

#include "engine/scene/Component.h"

class LocalizateData;

class LocalizedLabel : public bh::Component {
    BH_TYPE(LocalizedLabel, bh::Component)
public:
    std::string field;

    // The text of `field` in `data`; null when the record type has no such text field.
    const std::string* TextIn(const LocalizateData& data) const;
};
