#pragma once

namespace torvund {

// What every boss lets the boss life bar read: its hit points now. A boss component inherits
// this beside Component, so the bar finds it on the object tagged "Boss" whatever the boss is.
class BossLife {
 public:
  virtual ~BossLife() = default;
  virtual int boss_life() const = 0;
};

}  // namespace torvund
