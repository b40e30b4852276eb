#pragma once
// Searches of an OverlapSettings volume for colliders that carry a T, skipping
// those hidden behind obstacles when the settings ask for it. Results are
// written into caller-owned slots and collections so nothing is allocated
// once a collection has room for 32.

#include <vector>

#include "sandbox/attack/overlap/CheckForComponentShortCuts.h"
#include "sandbox/attack/overlap/OverlapSettings.h"
#include "sandbox/attack/overlap/OverlapShortCuts.h"

namespace sandbox {

class OverlapSettingsExtensions {
public:
    // The first T on a found collider's own object; `target` is null when none.
    template <typename T> static bool TryFind(OverlapSettings& settings, T*& target) {
        return TryFindSingleComponent<T>(settings, target,
                                         &CheckForComponentShortCuts::HasComponent<T>);
    }
    // Every T on the found colliders' own objects (once per collider).
    template <typename T> static bool TryFind(OverlapSettings& settings, std::vector<T*>& results) {
        return TryFindManyComponents<T>(results, settings,
                                        &CheckForComponentShortCuts::HasComponent<T>);
    }
    // As TryFind, searching each collider's object and its descendants.
    template <typename T>
    static bool TryFindInChildren(OverlapSettings& settings, std::vector<T*>& results) {
        return TryFindManyComponents<T>(results, settings,
                                        &CheckForComponentShortCuts::HasComponentInChildren<T>);
    }

    template <typename T>
    static bool TryFindSingleComponent(OverlapSettings& overlapSettings, T*& target,
                                       sandbox::HasComponent<T> hasComponent) {
        target = nullptr;
        OverlapShortCuts::PerformOverlap(overlapSettings);
        for (int id = 0; id < overlapSettings.Size; ++id) {
            if (IsVisible(overlapSettings, id) &&
                hasComponent(Result(overlapSettings, id), target)) {
                return true;
            }
        }
        target = nullptr;
        return false;
    }

    template <typename T>
    static bool TryFindManyComponents(std::vector<T*>& results, OverlapSettings& overlapSettings,
                                      sandbox::HasComponent<T> hasComponent) {
        results.clear();
        OverlapShortCuts::PerformOverlap(overlapSettings);
        for (int id = 0; id < overlapSettings.Size; ++id) {
            T* found = nullptr;
            if (IsVisible(overlapSettings, id) &&
                hasComponent(Result(overlapSettings, id), found)) {
                results.push_back(found);
            }
        }
        return !results.empty();
    }

    // Whether a line from the overlap point to result `id`'s transform hits
    // anything on the obstacle layers (the target's own colliders included).
    static bool HasObstacleOnTheWay(const OverlapSettings& overlapSettings, int id);

private:
    // Result `id` of the last search, 0 <= id < Size.
    static engine::Collider& Result(const OverlapSettings& overlapSettings, int id) {
        return *overlapSettings.OverlapResults[static_cast<std::size_t>(id)];
    }
    static bool IsVisible(const OverlapSettings& overlapSettings, int id) {
        return !overlapSettings.ConsiderObstacles() || !HasObstacleOnTheWay(overlapSettings, id);
    }
};

} // namespace sandbox
