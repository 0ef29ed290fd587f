#pragma once

#include "engine/Operation.h"

namespace engine {

class Element;
class Engine;

// A behaviour attached to a screen object. The engine calls, in this order:
// - OnCreate, when all objects of its screen have been made (the screen's set-up is done);
// - OnStart, once, after every OnCreate of that screen, before the object's first frame;
// - OnFrame, once per frame, while the object lives. Frames come while something happens: a
//   frame that changes what is shown (a slide moved on, a fade) is followed by another, and
//   one that changes nothing lets the engine rest until input or a timed operation comes. So
//   whatever moves is drawn frame by frame, and a behaviour that waits uses a timed
//   operation, never a count of frames or of frame times;
// - OnQuit, once, in the frame in which the game is asked to end (by the back key, a quit
//   button or the window closing), after that frame's OnFrame calls and screen loads: the
//   last moment to keep what the player would expect to find next time;
// - OnSuspend, in a frame in which the game is suspended (put where it may be ended without
//   another call: a phone's browser puts its page in the background, and may end it there),
//   after that frame's OnFrame calls and screen loads. Also the moment to keep what the
//   player would expect to find; the game usually goes on afterwards.
// A destroyed object's behaviours get no further calls, also when the object was destroyed
// in its own OnCreate. Timed operations started by a behaviour belong to it.
class Behaviour : public OperationOwner {
 public:
  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnQuit() {}
  virtual void OnSuspend() {}

  Element& Object() const { return *object_; }
  Engine& GetEngine() const;
  Scheduler& OperationScheduler() override;
  void KeepObjectAcrossLoads();
  void DestroyObject();

 private:
  friend class Element;
  friend class Engine;
  Element* object_ = nullptr;
  bool created_ = false;
  bool started_ = false;
};

// The rule of objects that live for the whole run, each published in a static field of its
// class: the first one created keeps its object across screen loads and publishes itself; a
// later one, created when a screen that carries one is entered again, destroys its object and
// leaves the published one alone. Called from the creation step.
template <class T>
void PublishFirstInstance(T*& published, T& created) {
  if (!published) {
    created.KeepObjectAcrossLoads();
    published = &created;
  } else if (published != &created) {
    created.DestroyObject();
  }
}

}  // namespace engine
