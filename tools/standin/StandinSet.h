#pragma once

// Writes the whole stand-in picture set: every picture the picture sky reads, with the names,
// sizes and layout it expects, and "layout.txt" naming this tool as their maker.

#include <string>
#include <vector>

namespace lumeral::standin
{

/** The picture set's file names in the order of the picture table. */
std::vector<std::string> pictureFileNames();

/** Reads the craft meshes and sprites from `skyFolder` and writes the set into `out`. */
bool writeStandinSet (const std::string& skyFolder, const std::string& out);

} // namespace lumeral::standin
