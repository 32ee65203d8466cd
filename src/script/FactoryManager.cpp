/*
 * Turns the words of a rule line into Requirement, AfterChoice and AfterPageModifier values:
 * enumeration words go through EnumHelper, numbers through ReadInt32, and names are copied into
 * strings. The functions keep no state of their own. What they share is the validator of the
 * context, which decides whether an unknown word is recorded and the record still built, or ends
 * the call with ScriptError.
 */
#include "script/FactoryManager.h"

#include "script/EnumHelper.h"
#include "script/Numbers.h"

namespace bivio {

Requirement FactoryManager::CreateRequirement(std::string_view _entityType,
                                              std::string_view propertyName,
                                              std::string_view _comparisonRule,
                                              std::string_view valueReference,
                                              const ReadContext& context) {
    auto* validator = context.Messages();
    // Resolved in its own statement, before the rule word: if both are unknown, the messages come
    // in that order, which constructor arguments would not guarantee.
    auto entityType = EnumHelper::FromString<EntityType>(_entityType, validator);
    auto rule = EnumHelper::FromString<Rule>(_comparisonRule, validator);
    return Requirement(entityType, std::string(propertyName), rule, ReadInt32(valueReference));
}

AfterChoice FactoryManager::CreateAfterChoice(std::string_view _entityType,
                                              std::string_view propertyName, bool shouldSet,
                                              std::string_view value, const ReadContext& context) {
    auto entityType = EnumHelper::FromString<EntityType>(_entityType, context.Messages());
    return AfterChoice(entityType, std::string(propertyName), shouldSet, ReadInt32(value));
}

AfterPageModifier FactoryManager::CreateAfterPageModifier(
    std::string_view _entityType, std::string_view propertyName, std::string_view _comparisonRule,
    std::string_view reference, std::string_view next, const ReadContext& context) {
    auto* validator = context.Messages();
    auto entityType = EnumHelper::FromString<EntityType>(_entityType, validator);
    auto rule = EnumHelper::FromString<Rule>(_comparisonRule, validator);
    return AfterPageModifier(entityType, std::string(propertyName), std::string(next), rule,
                             ReadInt32(reference));
}

}  // namespace bivio
