#pragma once
// Bullet's dynamics world, with islands joined by touching contacts and
// joints instead of by overlapping bounding boxes. Props resting side by side
// with overlapping boxes then sleep in their own small islands, rather than
// staying awake in one long row while anything in it still moves. A body
// asleep is woken in the step a moving body first touches it, since that
// contact joins their islands before the solver runs.

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class IslandWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void calculateSimulationIslands() override;

private:
    void Unite(const btCollisionObject& a, const btCollisionObject& b);
};

} // namespace engine::detail
