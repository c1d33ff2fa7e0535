// Small synthesis kit of the generator: oscillators, the WAV file form and the
// Ogg Vorbis encoder used for the music.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

enum class Wave { Sine, Square, Saw, Triangle };

// One period over phase 0..1, amplitude 1.
float oscillator(Wave w, float phase);

// Mono 16-bit PCM WAV bytes at kSampleRate, scaled so the peak is 'peak'
// (a silent buffer stays silent): RIFF header, "fmt " and "data" only.
std::string wavFile(const std::vector<float>& samples, float peak);

// Mono Ogg Vorbis bytes at kSampleRate (quality -0.1..1) with a fixed stream
// serial so that the bytes only depend on the samples.
std::string oggFile(const std::vector<float>& samples, float quality, int serial);

} // namespace assetgen
