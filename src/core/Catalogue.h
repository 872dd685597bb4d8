// Configuration catalogues: entries get the id (position among their siblings) + 1 in file order,
// and a map keyed by id keeps the first registration of an id. Insertion order is kept for listing.
#pragma once

#include <map>
#include <vector>

namespace swish {

template <typename Profile>
class Catalogue {
public:
    // Registers `profile` under `id`; returns false (and keeps the earlier one) when the id is taken.
    bool Register(int id, Profile profile) {
        auto [it, inserted] = _byId.try_emplace(id, std::move(profile));
        if (inserted) _order.push_back(id);
        return inserted;
    }

    // Registers a whole list in file order, giving entry i the id i + 1.
    void RegisterList(std::vector<Profile> list) {
        int id = 1;
        for (auto& p : list) Register(id++, std::move(p));
    }

    // nullptr when there is no entry with this id.
    const Profile* Find(int id) const {
        auto it = _byId.find(id);
        return it == _byId.end() ? nullptr : &it->second;
    }
    Profile* Find(int id) {
        auto it = _byId.find(id);
        return it == _byId.end() ? nullptr : &it->second;
    }
    bool Contains(int id) const { return _byId.count(id) != 0; }

    // Entries in registration order.
    std::vector<const Profile*> All() const {
        std::vector<const Profile*> out;
        out.reserve(_order.size());
        for (int id : _order) out.push_back(&_byId.at(id));
        return out;
    }
    const std::vector<int>& Ids() const { return _order; }
    std::size_t Count() const { return _order.size(); }
    bool Empty() const { return _order.empty(); }

    void Clear() {
        _byId.clear();
        _order.clear();
    }

private:
    std::map<int, Profile> _byId;
    std::vector<int> _order;
};

}  // namespace swish
