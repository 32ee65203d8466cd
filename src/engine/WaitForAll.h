// Runs several routines side by side and waits for all of them: the constructor starts one
// wrapper routine per routine on `context`, each counting down when its routine ends (also
// when it is stopped); `Wait()` checks the count once per frame and ends in the first frame
// it is 0, or at once when nothing was left running.
#pragma once

#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace bivio {

class WaitForAll {
  public:
    WaitForAll(Object* context, std::vector<Routine> routines);
    int Remaining() const { return *counter; }
    Routine Wait() const;

  private:
    std::shared_ptr<int> counter;
};

// Starts all `routines` at once on `context` and returns the routine that waits for them.
Routine StartRoutines(Object* context, std::vector<Routine> routines);

}  // namespace bivio
