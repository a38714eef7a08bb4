// Contact tracking: which collider pairs touch after a step, and the enter,
// stay and leave callbacks that follow from it.
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsImpl.h"

namespace nocta {

namespace {
// Solid bodies count as touching up to this gap (resting contacts float at
// about zero); triggers only when they overlap.
constexpr float kTouchSlop = 0.01f;
}  // namespace

bool Physics::Impl::Live(const Handle<Collider>& h, uint32_t id) {
  Collider* c = h.get();
  return c && c->entry_ && c->entry_->id == id;
}

void Physics::Impl::TestApart() {
  apartHits.clear();
  if (apart.empty()) return;
  uint32_t met = 0;
  for (const PhysicsEntry* t : apart) met |= MetBy(t->config.layer);
  partners.clear();
  for (auto& e : entries) {
    int l = e->config.layer;
    if (e->inBullet && (l < 0 || l > 31 || (met & LayerBit(l)) != 0)) partners.push_back(e.get());
  }
  btManifoldPoint deepest;
  for (PhysicsEntry* t : apart)
    for (PhysicsEntry* o : partners) {
      // Two kept apart are tested once, from the lower id.
      if (o == t || (o->apart() && o->id < t->id) || !Meets(*t, *o)) continue;
      if (Overlap(*t, *o, deepest)) apartHits.push_back({t, o, deepest});
    }
}

bool Physics::Impl::Overlap(PhysicsEntry& a, PhysicsEntry& b, btManifoldPoint& deepest) {
  // The world pairs the collider that joined it first as body 0; the lower
  // id stands for that.
  btRigidBody* o0 = (a.id < b.id ? a : b).body.get();
  btRigidBody* o1 = (a.id < b.id ? b : a).body.get();
  // The bounds the broadphase would compare, with the same allowance.
  btVector3 min0, max0, min1, max1;
  o0->getCollisionShape()->getAabb(o0->getWorldTransform(), min0, max0);
  o1->getCollisionShape()->getAabb(o1->getWorldTransform(), min1, max1);
  const btVector3 slop(gContactBreakingThreshold, gContactBreakingThreshold,
                       gContactBreakingThreshold);
  if (!TestAabbAgainstAabb2(min0 - slop, max0 + slop, min1 - slop, max1 + slop)) return false;
  if (!dispatcher.needsCollision(o0, o1)) return false;
  // The world's own algorithm for the pair, run once with its own manifold,
  // as a pair the broadphase found gets on its first step.
  btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1,
                              -1);
  btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1,
                              -1);
  btCollisionAlgorithm* algorithm =
      dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!algorithm) return false;
  btManifoldResult result(&w0, &w1);
  algorithm->processCollision(&w0, &w1, world.getDispatchInfo(), &result);
  btManifoldArray manifolds;
  algorithm->getAllContactManifolds(manifolds);
  bool touching = false;
  for (int i = 0; i < manifolds.size(); ++i) {
    const btPersistentManifold& m = *manifolds[i];
    for (int p = 0; p < m.getNumContacts(); ++p)
      if (!touching || m.getContactPoint(p).getDistance() < deepest.getDistance()) {
        deepest = m.getContactPoint(p);
        touching = true;
      }
  }
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
  return touching && deepest.getDistance() <= 0;
}

void Physics::Impl::GatherContacts() {
  ++stepCount;
  events.clear();
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    PhysicsEntry* e0 = EntryOf(m->getBody0());
    PhysicsEntry* e1 = EntryOf(m->getBody1());
    bool trigger = e0->trigger() || e1->trigger();
    int deepest = 0;
    for (int p = 1; p < points; ++p)
      if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance())
        deepest = p;
    const btManifoldPoint pt = m->getContactPoint(deepest);
    // Bullet keeps a manifold's points from step to step for the solver;
    // a trigger has no solver, and a kept point of a body passing through
    // it would outlive the overlap. Only this step's own points count.
    if (trigger) m->clearManifold();
    if (pt.getDistance() > (trigger ? 0.0f : kTouchSlop)) continue;

    Touch(e0, e1, trigger, pt);
  }
  for (const ApartHit& h : apartHits) Touch(h.a, h.b, true, h.point);
  // Pairs that parted end first, then new pairs begin and the rest stay.
  for (size_t i = 0; i < contacts.size();) {
    if (contacts[i].seen == stepCount) {
      ++i;
      continue;
    }
    events.push_back({kLeave, contacts[i]});
    contactIndex.erase(contacts[i].key);
    if (i + 1 != contacts.size()) {
      contacts[i] = contacts.back();
      contactIndex[contacts[i].key] = i;
    }
    contacts.pop_back();
  }
  // Enter or stay: each side's turn decides, as the other side's callback
  // may have come and gone in between.
  for (const Contact& c : contacts) events.push_back({kStay, c});
}

void Physics::Impl::Touch(PhysicsEntry* e0, PhysicsEntry* e1, bool trigger,
                          const btManifoldPoint& pt) {
  bool swap = e1->id < e0->id;
  PhysicsEntry* a = swap ? e1 : e0;
  PhysicsEntry* b = swap ? e0 : e1;
  uint64_t key = uint64_t(a->id) << 32 | b->id;
  auto [it, fresh] = contactIndex.try_emplace(key, contacts.size());
  if (fresh) {
    Contact c;
    c.key = key;
    c.a = a;
    c.b = b;
    c.ha = a->collider;
    c.hb = b->collider;
    c.ca = a->collider;
    c.cb = b->collider;
    c.ida = a->id;
    c.idb = b->id;
    c.trigger = trigger;
    contacts.push_back(c);
  }
  Contact& c = contacts[it->second];
  if (c.trigger != trigger) {
    // A side became or stopped being a trigger: the old kind of contact
    // ends and the new one begins.
    events.push_back({kLeave, c});
    c.trigger = trigger;
    c.announcedA = c.announcedB = false;
  }
  c.seen = stepCount;
  // Bullet's normal points from body 1 to body 0.
  Vec3 normal = FromBt(pt.m_normalWorldOnB);
  c.normal = swap ? -normal : normal;
  c.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
  c.velocityA = FromBt(a->body->getLinearVelocity());
  c.velocityB = FromBt(b->body->getLinearVelocity());
}

void Physics::Impl::TakeContactsOf(const PhysicsEntry* e, std::vector<Contact>& out) {
  for (size_t i = 0; i < contacts.size();) {
    if (contacts[i].a != e && contacts[i].b != e) {
      ++i;
      continue;
    }
    out.push_back(contacts[i]);
    contactIndex.erase(contacts[i].key);
    if (i + 1 != contacts.size()) {
      contacts[i] = contacts.back();
      contactIndex[contacts[i].key] = i;
    }
    contacts.pop_back();
  }
}

bool Physics::Impl::HearsStay(const Handle<Collider>& h, bool trigger) {
  Collider* c = h.get();
  if (!c) return false;
  for (auto& comp : c->object().components()) {
    const TypeInfo& t = comp->type();
    if (trigger ? t.hasTriggerStay : t.hasCollisionStay) return true;
  }
  return false;
}

void Physics::Impl::DispatchContacts() {
  // Callbacks may add, remove, enable, disable or destroy anything: every
  // event is checked against the world as it is when its turn comes.
  // (Index loop: nothing appends to `events` while it runs, but a removal
  // inside a callback reads the contact table, not this list.)
  for (size_t i = 0; i < events.size(); ++i) {
    Event ev = events[i];
    const Contact& c = ev.contact;
    if (ev.kind == kLeave) {
      if (c.announcedA && Live(c.ha, c.ida)) Deliver(kLeave, c, true);
      if (c.announcedB && Live(c.hb, c.idb)) Deliver(kLeave, c, false);
      continue;
    }
    for (bool toA : {true, false}) {
      // A stay that nobody on that side listens to changes nothing.
      if ((toA ? c.announcedA : c.announcedB) && !HearsStay(toA ? c.ha : c.hb, c.trigger)) continue;
      auto it = contactIndex.find(c.key);
      if (it == contactIndex.end()) break;  // one side left the world
      Contact& live = contacts[it->second];
      if (live.ida != c.ida || live.idb != c.idb) break;
      bool& announced = toA ? live.announcedA : live.announcedB;
      Kind kind = announced ? kStay : kEnter;
      announced = true;
      Deliver(kind, live, toA);
    }
  }
}

void Physics::Impl::Deliver(Kind kind, const Contact& contact, bool toA) {
  // Copy: a callback may change the table that `contact` lives in.
  Contact c = contact;
  const Handle<Collider>& self = toA ? c.ha : c.hb;
  uint32_t selfId = toA ? c.ida : c.idb;
  Collider* receiver = self.get();
  Collider& other = *(toA ? c.cb : c.ca);
  if (!receiver) return;
  Collision hit;
  if (!c.trigger) {
    hit.collider = &other;
    hit.point = c.point;
    hit.normal = toA ? c.normal : -c.normal;
    hit.relativeVelocity = toA ? c.velocityB - c.velocityA : c.velocityA - c.velocityB;
  }
  Object& o = receiver->object();
  Handle<Object> alive(&o);
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component* comp = o.components()[i].get();
    if (!comp->isActiveAndEnabled()) continue;
    if (c.trigger) {
      if (kind == kEnter) comp->TriggerEnter(other);
      if (kind == kStay) comp->TriggerStay(other);
      if (kind == kLeave) comp->TriggerLeave(other);
    } else {
      if (kind == kEnter) comp->CollisionBegin(hit);
      if (kind == kStay) comp->CollisionStay(hit);
      if (kind == kLeave) comp->CollisionEnd(hit);
    }
    // The receiver left the world in that call: it hears no more of it; the
    // other side left: it already heard the end instead.
    if (!alive || !Live(self, selfId)) return;
    if (kind != kLeave && !Live(toA ? c.hb : c.ha, toA ? c.idb : c.ida)) return;
  }
}

}  // namespace nocta
