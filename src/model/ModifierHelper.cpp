#include "model/ModifierHelper.h"

#include "model/RuleCheck.h"
#include "platform/Log.h"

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
    for (const auto& m : page.PageModifiers) {
        auto entity = entities.GetEntity(m.EntityType);
        if (!entity) {
            WarnNullEntity(m);
            continue;
        }
        entity->Set(m.Name, ModifiedValue(m, *entity));
    }
}

std::string ModifierHelper::NextLabel(const Book& bookModel, const std::string& nextLabel,
                                      IEntityProvider& entities) {
    auto page = bookModel.GetPage(nextLabel);
    if (!page) return nextLabel;
    for (const auto& m : page->PageModifiers) {
        if (!m.AfterPageModifier) continue;
        auto entity = entities.GetEntity(m.EntityType);
        if (!entity) {
            WarnNullEntity(m);
            continue;
        }
        std::int32_t value = ModifiedValue(m, *entity);
        if (auto label = m.AfterPageModifier->OnModified(value)) {
            entity->Set(m.Name, value);
            return *label;
        }
    }
    return nextLabel;
}

}  // namespace bivio
