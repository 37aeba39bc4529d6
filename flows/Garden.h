#pragma once
#include <functional>
#include <string>

#include "catalogue/Runner.h"
#include "common/Worker.h"
#include "engine/ByteString.h"
#include "engine/Game.h"

namespace ui {
class Ui;
}

namespace flows {

// The garden run: a command picks the mode and arms F8; each press of F8 runs the next
// stage; the third starts the lock that holds the farmed values, the fourth stops it. A
// stage whose search found nothing to hold says so and waits for another press, so no lock
// starts that would hold nothing.
// Everything runs on the window thread except the lock, a thread of its own that never
// calls into the windows. The lists belong to the game the first stage searched: a later
// stage or the lock in another game (a reloaded page, a new host) writes nothing.
class Garden {
 public:
  Garden(const catalogue::RunnerContext& runner, ui::Ui& ui) : runner_(runner), ui_(ui) {}
  ~Garden() { Stop(); }
  Garden(const Garden&) = delete;
  Garden& operator=(const Garden&) = delete;

  // "升级土地庙" (1), "无限潜力草" (2), "无限经验草" (3), "无限许愿草" (4): starts over.
  void Start(int mode);
  // The F8 press with its hot key id: runs the stage armed with that id, else nothing.
  void HotKey(int id);
  // Program end: the lock ends and F8 is given back.
  void Stop();
  // The game has ended: the same, and says what stopped (empty: nothing ran).
  std::string StopForEndedGame();

  int Mode() const { return mode_; }
  // The hot key now armed (0: none) and its stage (1 to 4).
  int ArmedHotKey() const { return hotKey_; }
  int Stage() const { return stage_; }
  bool LockRunning() const { return locking_; }

  // Between two passes of the lock; false ends it. Empty: 10 ms, cut short by the stop.
  std::function<bool()> lockWait;

 private:
  void Stage1();
  void Stage2();
  void Stage3();
  void Stage4();
  // A stage's searches and waits let window messages through: true when the run was stopped
  // meanwhile, or its game ended (then it stops here and says so); nothing is armed again.
  bool Interrupted(const engine::GameMemory& target);
  // Registers F8 for the stage; false (the run ended, the reason shown) when it cannot be had.
  bool Arm(int stage);
  void Disarm();
  void StartLock();
  void StopLock();
  void ClearLists();

  const catalogue::RunnerContext& runner_;
  ui::Ui& ui_;
  int mode_ = 0;
  int stage_ = 0;
  int hotKey_ = 0;
  bool busy_ = false;
  engine::HitList list1_, list2_, list3_, list4_;
  engine::Game game_;  // where the lists were found
  bool locking_ = false;  // the lock was started and not stopped since (window thread)

  common::Worker lock_{"garden lock"};
};

}  // namespace flows
