#pragma once
// The game's sines, cosines, arc tangents and powers. The C libraries of the hosts (the
// system's for the window, another in the browser) round the last bit of these differently
// now and then; computed here from additions, multiplications and divisions alone, which
// every host does alike, they give every host the same bits, so that a game recorded on one
// plays again exactly on another. Each agrees with the exact value to the float's last bit.
namespace subpatrol {

float gameSin(float radians);
float gameCos(float radians);
float gameAtan(float x);
// base ^ exponent, with the C library's answers at zeros, infinities and NaNs; a negative
// base takes only a whole exponent.
float gamePow(float base, float exponent);

}  // namespace subpatrol
