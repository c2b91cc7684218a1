#pragma once
// Checked conversions and integer arithmetic. Float-to-int conversions give
// INT_MIN for NaN and values outside int's range instead of undefined behaviour.
#include <cstdint>

namespace eng::num {

int TruncToInt(float value);  // toward zero
// Game amounts are float arithmetic; a double argument would hide a double computation.
int TruncToInt(double value) = delete;
int RoundToInt(float value);  // half to even
int CeilToInt(float value);
int FloorToInt(float value);

// Truncating division and its remainder; a zero divisor throws DivideByZero.
// INT_MIN / -1 does not fit and throws ArgumentOutOfRange; INT_MIN % -1 is 0.
int Div(int a, int b);
int Mod(int a, int b);
int64_t Div(int64_t a, int64_t b);
int64_t Mod(int64_t a, int64_t b);

}  // namespace eng::num
