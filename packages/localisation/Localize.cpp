/*
 * Writes a term's translation into the Text beside it. Update polls the table revision and Term,
 * and redoes the work when either differs from what was last shown.
 */
#include "packages/localisation/Localize.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/ui/text.h"
#include "packages/localisation/LocalizationManager.h"

HALLPASS_COMPONENT(localisation::Localize, "Localize") {
    type.Field("Term", &localisation::Localize::Term)
        .Op("SetTerm", &localisation::Localize::SetTerm)
        .Op("OnLocalize", &localisation::Localize::OnLocalize);
}

namespace localisation {

void Localize::SetTerm(std::string term) {
    Term = std::move(term);
    OnLocalize();
}

void Localize::OnLocalize() {
    shownTerm_ = Term;
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        // The revision shown is 0 only before the first pass, so a missing Text is not reported
        // again on later passes.
        if (shownRevision_ == 0)
            engine::Log::Warning("Localize on '" + gameObject().name() + "': no Text to show '" + Term + "' in");
        shownRevision_ = LocalizationManager::Revision();
        return;
    }
    // With no term set, the Text keeps what it had.
    if (!Term.empty()) text->text = LocalizationManager::GetTranslation(Term).value_or(Term);
    // Read after the lookup: the first lookup loads the tables, which moves the revision on.
    shownRevision_ = LocalizationManager::Revision();
}

void Localize::OnEnable() { OnLocalize(); }

// Comparing the term also catches code that assigns Term directly, without SetTerm.
void Localize::Update() {
    if (shownRevision_ != LocalizationManager::Revision() || shownTerm_ != Term) OnLocalize();
}

}  // namespace localisation
