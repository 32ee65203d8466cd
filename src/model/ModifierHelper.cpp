/*
 * Turns page modifiers into writes on the entities that a provider returns by type. ApplyModifiers
 * works through a page's whole list, while NextLabel looks at modifiers with a jump and writes at
 * most one. Both take the new value from ModifiedValue, so a jump is tested on the same number
 * that is passed to Set.
 */
#include "model/ModifierHelper.h"

#include "base/Log.h"
#include "model/RuleCheck.h"

namespace bivio {
namespace {

void WarnNullEntity(const PageModifier& m) {
    Log::Warning("You're trying to apply a pagemodifier {} {} on null entity of type {}", m.Name,
                 m.Value, EnumName(m.EntityType));
}

std::int32_t ModifiedValue(const PageModifier& m, IGetSet& entity) {
    return m.ShouldSet ? m.Value : SaturatingAdd(entity.Get(m.Name), m.Value);
}

}  // namespace

void ModifierHelper::ApplyModifiers(const Page& page, IEntityProvider& entities) {
    for (const auto& m : page.PageModifiers) ApplyModifier(m, entities);
}

void ModifierHelper::ApplyModifier(const PageModifier& m, IEntityProvider& entities) {
    auto entity = entities.GetEntity(m.EntityType);
    if (!entity) {
        WarnNullEntity(m);
        return;
    }
    entity->Set(m.Name, ModifiedValue(m, *entity));
}

std::string ModifierHelper::NextLabel(const Book& bookModel, const std::string& nextLabel,
                                      IEntityProvider& entities) {
    return NextLabel(bookModel.Pages, nextLabel, entities);
}

std::string ModifierHelper::NextLabel(const PageMap& pages, const std::string& nextLabel,
                                      IEntityProvider& entities) {
    const auto* found = pages.find(nextLabel);
    const std::shared_ptr<Page> page = found ? *found : nullptr;
    // An unknown label comes back as it is, which leaves it to the caller to deal with.
    if (!page) return nextLabel;
    for (const auto& m : page->PageModifiers) {
        if (!m.AfterPageModifier) continue;
        auto entity = entities.GetEntity(m.EntityType);
        if (!entity) {
            WarnNullEntity(m);
            continue;
        }
        // Modifiers that did not jump wrote nothing, so with a value of 5 and two modifiers of +2,
        // both are tested on 7.
        std::int32_t value = ModifiedValue(m, *entity);
        if (auto label = m.AfterPageModifier->OnModified(value)) {
            entity->Set(m.Name, value);
            return *label;
        }
    }
    return nextLabel;
}

}  // namespace bivio
