#pragma once
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/assets/Asset.h"

namespace fern {

class DinoSaveData;
class DinoUnitConfig;
class ShotConfig;
class SpellConfig;
struct ShotSaveData;
struct SpellSaveData;

/// A dino config paired with the player's record of it. The record is not owned: it lives in
/// the save data and must outlive the model.
struct DinoModel {
    engine::Ref<DinoUnitConfig> config;
    DinoSaveData* saveData = nullptr;
};

struct ShotModel {
    engine::Ref<ShotConfig> config;
    ShotSaveData* saveData = nullptr;
};

struct SpellModel {
    engine::Ref<SpellConfig> config;
    SpellSaveData* saveData = nullptr;
};

/// The models of a list of save records, produced lazily: each walk looks every record up
/// again and skips records the catalogue has no config for.
///
/// A list given as an lvalue is referenced (it must outlive the sequence, and changes to it
/// show in later walks); a temporary list is moved into the sequence.
template <class Records, class Lookup>
class ModelSequence {
    using Stored = std::conditional_t<std::is_lvalue_reference_v<Records>, Records, std::remove_cvref_t<Records>>;
    using RecordIterator = decltype(std::begin(std::declval<std::remove_reference_t<Stored>&>()));

public:
    using Model = typename std::invoke_result_t<const Lookup&, decltype(*std::declval<RecordIterator>())>::value_type;

    ModelSequence(Records&& records, Lookup lookup)
        : records(std::forward<Records>(records)), lookup(std::move(lookup)) {}

    class Iterator {
    public:
        using value_type = Model;
        using difference_type = std::ptrdiff_t;
        using reference = const Model&;
        using pointer = const Model*;
        using iterator_category = std::input_iterator_tag;

        Iterator() = default;
        Iterator(RecordIterator it, RecordIterator end, const Lookup* lookup) : it(it), end(end), lookup(lookup) {
            Settle();
        }
        const Model& operator*() const { return *current; }
        const Model* operator->() const { return &*current; }
        Iterator& operator++() {
            ++it;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const Iterator& other) const { return it == other.it; }

    private:
        void Settle() {
            current.reset();
            for (; it != end; ++it) {
                current = (*lookup)(*it);
                if (current) return;
            }
        }
        RecordIterator it{};
        RecordIterator end{};
        const Lookup* lookup = nullptr;
        std::optional<Model> current;
    };

    Iterator begin() { return Iterator(std::begin(records), std::end(records), &lookup); }
    Iterator end() { return Iterator(std::end(records), std::end(records), &lookup); }

private:
    Stored records;
    Lookup lookup;
};

} // namespace fern
