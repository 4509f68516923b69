#pragma once
// An empty object whose only use is to be the target of tweens that animate nothing: such a tween is
// a timer that the clock advances and that removing the tweens of the token cancels. Owners hold
// their tokens by shared_ptr for as long as they may schedule on them.

namespace pf {

struct Token {};

}  // namespace pf
