// Entities for the rule tests: named integers, with a log of every read and write, and a
// provider that hands them out by entity type.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/IGetSet.h"

namespace bivio::testing {

class FakeEntity : public IGetSet {
  public:
    std::map<std::string, std::int32_t> values;
    std::vector<std::string> calls;
    bool refuseSet = false;

    std::int32_t Get(const std::string& name) override {
        calls.push_back("Get " + name);
        auto it = values.find(name);
        if (it == values.end()) throw EntityError("no statistic " + name);
        return it->second;
    }
    void Set(const std::string& name, std::int32_t val) override {
        calls.push_back("Set " + name + " " + std::to_string(val));
        if (refuseSet) throw EntityError("Not used");
        values[name] = val;
    }
};

class FakeProvider : public IEntityProvider {
  public:
    std::map<EntityType, std::shared_ptr<FakeEntity>> entities;
    std::shared_ptr<IGetSet> GetEntity(EntityType type) override {
        auto it = entities.find(type);
        return it == entities.end() ? nullptr : it->second;
    }
    std::shared_ptr<FakeEntity> Add(EntityType type, std::map<std::string, std::int32_t> values) {
        auto e = std::make_shared<FakeEntity>();
        e->values = std::move(values);
        entities[type] = e;
        return e;
    }
};

}  // namespace bivio::testing
