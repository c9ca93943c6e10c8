#pragma once

#include "kestrin/players/Purse.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kestrin::maps {

// A map pin's position on the world map.
struct MapPoint {
    double x = 0;
    double y = 0;

    bool operator==(const MapPoint&) const = default;
};

// The common base of the progression tree's nodes (world, country, expedition, stage): the
// difficulty codes and the fields every node carries, even where a kind of node leaves some
// of them unused.
class Map {
public:
    static constexpr std::int32_t INDEX_NOT_SET = -1;
    static constexpr std::int32_t DIFF_NONE = 0;
    static constexpr std::int32_t DIFF_NORMAL = 1;
    static constexpr std::int32_t DIFF_HARD = 2;
    static constexpr std::int32_t DIFF_EXPERT = 3;
    static constexpr std::int32_t NUM_DIFFICULTIES = 3;

    explicit Map(std::string name = {}, std::int32_t requirement = 0, std::int32_t goldReward = 0,
                 players::Purse cost = players::Purse(), bool purchased = false)
        : _name(std::move(name)), _requirement(requirement), _goldReward(goldReward), _cost(cost),
          _purchased(purchased) {}
    virtual ~Map() = default;

    const std::string& name() const { return _name; }
    std::int32_t completedDifficulty() const { return _completedDifficulty; }
    void setCompletedDifficulty(std::int32_t difficulty) { change(_completedDifficulty, difficulty); }
    std::int32_t requirement() const { return _requirement; }
    void setRequirement(std::int32_t requirement) { change(_requirement, requirement); }
    std::int32_t goldReward() const { return _goldReward; }
    void setGoldReward(std::int32_t gold) { change(_goldReward, gold); }
    const players::Purse& cost() const { return _cost; }
    void setCost(const players::Purse& cost) {
        _cost = cost;
        changed();
    }
    bool purchased() const { return _purchased; }
    void setPurchased(bool purchased) { change(_purchased, purchased); }
    std::int32_t newScore() const { return _newScore; }
    void setNewScore(std::int32_t newScore) { change(_newScore, newScore); }
    const std::string& buttonTexture() const { return _buttonTexture; }
    void setButtonTexture(std::string texture) {
        _buttonTexture = std::move(texture);
        changed();
    }
    const MapPoint& buttonLoc() const { return _buttonLoc; }
    void setButtonLoc(MapPoint loc) {
        _buttonLoc = loc;
        changed();
    }

    static bool isDifficulty(std::int32_t difficulty) {
        return difficulty >= DIFF_NORMAL && difficulty <= DIFF_EXPERT;
    }

protected:
    // Nodes copy themselves from the quest world built once a process (copyFrom); a copy by
    // anyone else would leave the node's links to its parent and children behind.
    Map(const Map&) = default;
    Map& operator=(const Map&) = default;

    // Makes the children copies of the other node's, in order, reusing the children there are;
    // `blank` makes a new child already linked to this node.
    template <typename Child, typename Blank>
    static void copyChildren(std::vector<std::unique_ptr<Child>>& children,
                             const std::vector<std::unique_ptr<Child>>& models, Blank blank) {
        if (children.size() > models.size()) {
            children.resize(models.size());
        }
        while (children.size() < models.size()) {
            children.push_back(blank());
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            children[i]->copyFrom(*models[i]);
        }
    }

    // Only the partner editions rename their country and expeditions after loading.
    void setName(std::string name) {
        _name = std::move(name);
        changed();
    }

    // A new game resets every node from the quest world built once a process; a node that
    // nothing changed since it was last made a copy of the same node, which nothing changed
    // either, is a copy still and is skipped, as most of the world is in any one game. So every
    // change of a node's own fields, in this class and in the kinds of node that use the mark,
    // calls `changed()`.
    void changed() { _mark.stamp = CopyMark::next(); }
    template <typename T>
    void change(T& field, const T& value) {
        if (field != value) {
            field = value;
            changed();
        }
    }
    // The newest stamp of the process: it stays as it is for as long as no node anywhere is
    // changed or made.
    static std::uint64_t lastStamp() { return CopyMark::last().load(std::memory_order_relaxed); }
    bool isCopyOf(const Map& model) const {
        return _mark.copyOf == &model && _mark.modelStamp == model._mark.stamp && _mark.stampAtCopy == _mark.stamp;
    }
    // Called once the node has taken over the model's fields.
    void markCopyOf(const Map& model) {
        changed();
        _mark.copyOf = &model;
        _mark.modelStamp = model._mark.stamp;
        _mark.stampAtCopy = _mark.stamp;
    }

private:
    // Which node this one was last made a copy of, and the stamps of both then. A stamp is new
    // at every change and unique in the process, so a node made where another one was freed
    // never passes for it. It stays with its node: copying the fields copies no mark.
    struct CopyMark {
        const Map* copyOf = nullptr;
        std::uint64_t modelStamp = 0;
        std::uint64_t stampAtCopy = 0;
        std::uint64_t stamp = next();

        CopyMark() = default;
        CopyMark(const CopyMark&) {}
        CopyMark& operator=(const CopyMark&) { return *this; }
        static std::atomic<std::uint64_t>& last() {
            static std::atomic<std::uint64_t> stamp{0};
            return stamp;
        }
        static std::uint64_t next() { return last().fetch_add(1, std::memory_order_relaxed) + 1; }
    };

    std::string _name;
    std::int32_t _completedDifficulty = DIFF_NONE;
    std::int32_t _requirement;
    std::int32_t _goldReward;
    players::Purse _cost;
    bool _purchased;
    std::int32_t _newScore = 0;
    std::string _buttonTexture;
    MapPoint _buttonLoc;
    CopyMark _mark;
};

} // namespace kestrin::maps
