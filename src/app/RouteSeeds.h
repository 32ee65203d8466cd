// The seed a route through dice tests replays with: the route is played by the player itself
// (`bivio play DIR --text --commands FILE --seed N`, run as a child of this program) for
// seed after seed until the throws come out as the route needs. The dice are the physical
// dice of the player, so only a replay tells what a seed gives.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bivio {

struct SeedSearch {
    std::string bookDir;
    std::string commandFile;
    std::vector<bool> throws;  // the outcome each throw needs (true: passed), in order
    int firstSeed = 1;
    int tries = 100;
    unsigned jobs = 4;  // replays at once
};

// The first seed (in order) whose replay gives the throws; none when no seed tried does.
// `replays` receives how many times the player was run.
std::optional<int> FindRouteSeed(const SeedSearch& search, int* replays = nullptr);

// The outcomes of the dice tests in what the text player printed, in order.
std::vector<bool> ThrowsPrinted(const std::string& out);

}  // namespace bivio
