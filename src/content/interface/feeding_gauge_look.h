#pragma once
// The feeder's gauge on the zoo's HUD while the player rubs a feeder full: the line "rub to
// fill" over a fill bar with the food on it, high on the screen, clear of the feeder and of the
// tutorial's bubble; it takes no touch (the rub is the world's).
namespace lumora {

class FeedingGauge;
class GameObject;
class Scene;

FeedingGauge* BuildFeedingGauge(Scene& scene, GameObject* canvas);

}  // namespace lumora
