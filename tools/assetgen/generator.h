// The groups of files the asset generator writes, each below an output root
// that stands for the repository root (the game's working directory).
#pragma once

#include <string>

namespace assetgen {

void makeFonts(const std::string& root);
void makeFixedPictures(const std::string& root);
void makeSpriteLists(const std::string& root);
void makeSounds(const std::string& root);
void makeMusic(const std::string& root);
// Pictures named by the definitions, as listed in the work list at listPath.
void makeDefinitionPictures(const std::string& root, const std::string& listPath);

} // namespace assetgen
