// Turrets and their pooled projectiles on real Box2D: sight, nearest-enemy targeting, turning,
// the line of fire, and projectiles that damage the first enemy they touch and return to the pool.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/physics2d.h"
#include "game/rounds/EnemyHealth.h"
#include "game/rounds/MachineGun.h"
#include "game/rounds/Projectile.h"
#include "tests/game/rounds/round_fixture.h"

using nlohmann::json;

namespace {

json Enemy(const std::string& name, float x, float y, int health = 5) {
    return {{"name", name}, {"tag", "Enemy"}, {"layer", "Enemy"}, {"position", {x, y, 0}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", 1}}}},
              {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.3}}}},
              {{"type", "EnemyHealth"}, {"fields", {{"MaxHealth", health}}}}}}};
}

// With no rotation the barrel points along +x, where the Muzzle sits 0.5 out. The Animator carries
// the firing flag that Firing() reads. Passing false for withBullet drops the prefab field
// altogether, which the turret must report.
json GunData(float turnSpeed = 1, bool pool = true, bool withBullet = true) {
    // Sight comes from SightRadius and not from the collider's 1: an enemy 4 units off is seen.
    json fields = {{"SightRadius", 5}, {"TurnSpeed", turnSpeed}, {"PoolProjectiles", pool}};
    if (withBullet) fields["BulletPrefab"] = "@Bullet";
    return {{"name", "Gun"},
            {"components",
             {{{"type", "CircleCollider2D"}, {"fields", {{"isTrigger", true}, {"radius", 1}}}},
              {{"type", "Animator"},
               {"fields", {{"controller", {{"parameters", {{{"name", "firing"}, {"type", "bool"}}}},
                                           {"states", {{{"name", "Idle"}, {"loop", true}}}}}}}}},
              {{"type", "MachineGun"}, {"fields", fields}}}},
            {"children", {{{"name", "Muzzle"}, {"position", {0.5, 0, 0}}}}}};
}

// gravityScale 0 keeps the shot on a straight line. 1.5 s of life are exactly 6 frames, which the
// lifetime test counts on.
json Bullet() {
    return json::array({{{"name", "Bullet"},
                         {"components",
                          {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 0}}}},
                           {{"type", "CircleCollider2D"}, {"fields", {{"isTrigger", true}, {"radius", 0.1}}}},
                           {{"type", "StandardGunProjectile"}, {"fields", {{"MaxTimeAlive", 1.5}}}}}}}});
}

class Turrets : public round_test::RoundFixture {
protected:
    void SetUp() override {
        round_test::RoundFixture::SetUp();
        // Enemies name their layer in the scene data, so the name has to exist before Scene loads
        // them.
        engine::LayerMask::SetName(10, "Enemy");
    }
    void Scene(json objects) { Load(json::array(), objects, Bullet(), false); }
    RoundManager::MachineGun& Gun() { return *engine::GameObject::Find("Gun")->GetComponent<RoundManager::MachineGun>(); }
    bool Firing() { return engine::GameObject::Find("Gun")->GetComponent<engine::Animator>()->GetBool("firing"); }
    engine::GameObject* Find(const char* name) { return engine::GameObject::Find(name); }
    // Looks the enemy up again on each call, so it may be used only while that enemy still exists.
    int Health(const char* name) { return Find(name)->GetComponent<RoundManager::EnemyHealth>()->CurrentHealth(); }
    float GunAngle() { return Gun().transform().eulerAngles().z; }
    // Returns the first clone the walk meets and null when it meets none, which the last test
    // reads as no shot.
    engine::GameObject* FlyingBullet() {
        engine::GameObject* found = nullptr;
        world->ForEachObject([&](engine::GameObject& o) {
            if (o.name() == "Bullet(Clone)" && !found) found = &o;
        });
        return found;
    }
};

TEST_F(Turrets, AimsAtTheNearestEnemyTheEarlierOnATie) {
    // Near at distance 2 beats Far at 4 though Far is listed first. The turn speed of 1000 lets
    // the gun come round within the few frames below.
    Scene(json::array({GunData(1000), Enemy("Far", 4, 0), Enemy("Near", -2, 0), Enemy("Late", 0, 30)}));
    Frames(1);  // sight filled in the step; the target is chosen on the first frame that sees it
    Frames(1);
    EXPECT_EQ(Gun().Targets().size(), 2u) << "Late is outside the sight circle";
    ASSERT_NE(Gun().CurrentTarget(), nullptr);
    EXPECT_EQ(Gun().CurrentTarget()->gameObject().name(), "Near");
    Frames(2);
    EXPECT_NEAR(GunAngle(), 180, 0.5) << "turned toward Near, on its left";
    EXPECT_TRUE(Firing());

    // Near goes; Late comes as close as Far, after it: the tie goes to Far, the one in sight first.
    Find("Late")->transform().SetPosition({0, 4, 0});
    engine::Destroy(Find("Near"));
    Frames(3);
    ASSERT_NE(Gun().CurrentTarget(), nullptr);
    EXPECT_EQ(Gun().CurrentTarget()->gameObject().name(), "Far");
}

TEST_F(Turrets, FiresOnlyWhileAnEnemyIsAlongTheBarrel) {
    json gun = GunData(0.5f);
    gun["rotation"] = {0, 0, 180};  // barrel pointing away from the enemy
    Scene(json::array({gun, Enemy("Grunt", 3, 0)}));
    Frames(2);
    EXPECT_FALSE(Firing()) << "fired with the enemy behind it";
    // A slow gun has half a circle to turn; 80 frames (20 s) are the limit for it.
    for (int i = 0; i < 80 && !Firing(); ++i) Frames(1);
    EXPECT_TRUE(Firing());
    // remainder folds the angle into -180 to 180, so that 350 reads as -10 and either side of the
    // enemy's direction is judged alike.
    EXPECT_LT(std::abs(std::remainder(GunAngle(), 360.0f)), 60) << "fired before facing the enemy";
    // Out of the sight circle, the last target is kept: a gun that saw nobody else goes on firing.
    Find("Grunt")->transform().SetPosition({3, 20, 0});
    Frames(2);
    EXPECT_TRUE(Gun().Targets().empty());
    EXPECT_TRUE(Firing());
}

TEST_F(Turrets, ProjectileDamagesTheFirstEnemyAndReturnsToThePool) {
    // Both stand on the line of fire, Second 0.8 behind First, so a shot that went on would reach
    // it.
    Scene(json::array({GunData(1000), Enemy("First", 2, 0, 5), Enemy("Second", 2.8f, 0, 5)}));
    Frames(3);
    EXPECT_EQ(Gun().PooledCount(), 20u);
    for (int shot = 1; shot <= 3; ++shot) {
        Gun().Fire();
        EXPECT_EQ(Gun().PooledCount(), 19u);
        // The pointer stays good after the hit, because a pooled bullet is switched off and put
        // back under the gun, not destroyed.
        engine::GameObject* bullet = FlyingBullet();
        int frames = 0;
        while (Gun().PooledCount() == 19u && frames++ < 20) Frames(1);
        EXPECT_EQ(Gun().PooledCount(), 20u) << "shot " << shot << " never came back";
        EXPECT_FALSE(bullet->activeSelf());
        EXPECT_EQ(bullet->transform().parent(), &Gun().transform());
        // 2 damage a shot leaves 3 and then 1; the third kills, and a dying enemy's health is not
        // read.
        if (shot < 3) EXPECT_EQ(Health("First"), 5 - 2 * shot);
    }
    // Find may miss an object that is already gone, or still return it while it waits for removal.
    EXPECT_TRUE(Find("First") == nullptr || Find("First")->destroying()) << "three hits of 2 kill 5 hit points";
    Frames(1);
    EXPECT_EQ(Health("Second"), 5) << "a projectile hit more than the first enemy it touched";
}

TEST_F(Turrets, UnusedProjectileEndsAfterItsLifetime) {
    Scene(json::array({GunData()}));
    Frames(1);
    Gun().Fire();
    engine::GameObject* bullet = FlyingBullet();
    ASSERT_NE(bullet, nullptr);
    Frames(5);  // 1.25 s
    EXPECT_TRUE(bullet->activeSelf());
    Frames(1);  // 1.5 s
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_EQ(Gun().PooledCount(), 20u);
}

TEST_F(Turrets, ReusedProjectileStartsFromRest) {
    Scene(json::array({GunData()}));
    Frames(1);
    // Empties the pool, so all 20 bullets have flown before the next shot and whichever comes out
    // is a reused one.
    for (int i = 0; i < 20; ++i) Gun().Fire();
    Frames(7);  // all back after their lifetime, first out first in
    ASSERT_EQ(Gun().PooledCount(), 20u);
    Gun().Fire();
    Frames(1);
    engine::GameObject* bullet = nullptr;
    // Pooled clones have the same name, so the one in flight is told apart by being active.
    world->ForEachObject([&](engine::GameObject& o) {
        if (o.name() == "Bullet(Clone)" && o.activeInHierarchy()) bullet = &o;
    });
    ASSERT_NE(bullet, nullptr);
    // 200 x 0.02 / 1 = 4; speed left from the earlier flight would change that.
    EXPECT_NEAR(glm::length(bullet->GetComponent<engine::Rigidbody2D>()->velocity), 4.0f, 0.01f)
        << "200 of force over one 0.02 s step on a mass of 1";
}

TEST_F(Turrets, WithoutPoolingEveryShotIsNewAndDestroysItself) {
    Scene(json::array({GunData(1, false)}));
    Frames(1);
    EXPECT_EQ(Gun().PooledCount(), 0u);
    Gun().Fire();
    Gun().Fire();
    int live = 0;
    world->ForEachObject([&](engine::GameObject& o) { live += o.name() == "Bullet(Clone)"; });
    EXPECT_EQ(live, 2);
    // 1.75 s, past the lifetime of 1.5 s; without a pool to return to, the clones must be gone
    // from the world.
    Frames(7);
    live = 0;
    world->ForEachObject([&](engine::GameObject& o) { live += o.name() == "Bullet(Clone)"; }, true);
    EXPECT_EQ(live, 0);
}

TEST_F(Turrets, TurretWithoutProjectileSaysSoAndNeverFires) {
    Scene(json::array({GunData(1, true, false), Enemy("Grunt", 2, 0)}));
    Frames(3);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "MachineGun Gun: has no BulletPrefab; it never fires"));
    // An enemy in sight has not made the gun fire, and calling Fire directly must produce no
    // bullet either.
    Gun().Fire();
    EXPECT_EQ(FlyingBullet(), nullptr);
    EXPECT_EQ(Health("Grunt"), 5);
}

}  // namespace
