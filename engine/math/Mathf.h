#pragma once
// Scalar helpers in float32, the precision game values are computed in.
namespace eng::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // clamped; 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);    // t wrapped into [0, length)
float PingPong(float t, float length);  // t bounced between 0 and length
float DeltaAngle(float current, float target);  // shortest signed difference in degrees, (-180, 180]

// Critically damped approach of target (no maximum speed). velocity is the
// caller's state across frames; smoothTime is at least 0.0001 s.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// Equal within a millionth of the larger magnitude (or a few denormals near 0).
bool Approximately(float a, float b);

}  // namespace eng::Mathf
