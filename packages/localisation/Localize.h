#pragma once
// A text that shows a term of the localisation tables in the current language. It sits next to a
// UI Text on the same object and rewrites it when enabled, when the term changes and whenever the
// language does. An unknown term shows the term itself (and is reported once).
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace localisation {

class Localize : public engine::Component {
public:
    std::string Term;

    // Shows `term` from now on.
    void SetTerm(std::string term);
    // Writes the translation into the object's Text now.
    void OnLocalize();

    void OnEnable() override;
    void Update() override;

private:
    uint64_t shownRevision_ = 0;
    std::string shownTerm_;
};

}  // namespace localisation
