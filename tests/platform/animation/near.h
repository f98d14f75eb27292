/*
 * Checks positions axis by axis within a tolerance, printing both on a miss, and reduces two
 * rotations to one angle to compare with a limit.
 */
#pragma once
// Comparisons of poses that allow for float rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lumora {

inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Degrees between two rotations.
inline float AngleBetween(glm::quat a, glm::quat b) {
  // q and -q are the same rotation, hence abs; min keeps a dot rounded above 1 from making acos
  // return NaN.
  float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

}  // namespace lumora
