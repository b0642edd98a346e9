// Melee and firearms between characters made from scene data: blows land at the attack
// animation's hit event, blocks take their defence rate, stamina is spent, and death comes once.
#include "engine/core/type_builder.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ShooterWeapon.h"
#include "tests/packages/character/character_fixture.h"

namespace character_test {

namespace {

using character::HealthController;
using character::MeleeManager;

// Names the component registered at the end of the file; the two type names must match for the
// scene loader to find it.
json Recorder() { return {{"type", "TestHealthRecorder"}}; }
// Binds the health component's onDead list to the recorder on the object at `path`. This raises
// deathEvents, while the OnDeath hook raises deaths, so the two ways of reporting a death are
// counted apart.
json DeathBinding(const std::string& path) {
    return {{"onDead", {{{"target", path}, {"component", "TestHealthRecorder"}, {"op", "Died"}}}}};
}

// By default Melee() is the attacker's and Health() and Record() are the target's, so calls
// without a name read as the player striking the target.
class Combat : public CharacterWorld {
protected:
    // An attacker at the origin facing +z, and a target `distance` ahead facing it (or away).
    void Duel(float distance, bool facing) {
        // A yaw of 180 turns the target towards the origin, where the attacker stands; 0 leaves it
        // looking along +z, so the blow comes from behind.
        json target = Character("Target", "Enemy", {0, 0, distance}, {Recorder()}, json::object(), facing ? 180 : 0);
        // Index 4 is the HealthController in the component list that Character() builds.
        // Reordering that list would put the binding on another component.
        target["components"][4]["fields"] = DeathBinding("Target");
        Load({Floor(), Character("Player", "Player", {0, 0, 0}), target});
        Run(0.1f);
    }
    MeleeManager* Melee(const char* who = "Player") { return Get<MeleeManager>(who); }
    HealthController* Health(const char* who = "Target") { return Get<HealthController>(who); }
    HealthRecorder* Record(const char* who = "Target") { return Get<HealthRecorder>(who); }
};

// The target's own sword does the blocking: a defence rate of 80 lets a fifth of the 18 through,
// so 3.6 is lost and 96.4 remains. A blow from behind ignores the block and takes the full 18.
TEST_F(Combat, AHitAtTheEventTakesTheWeaponsDamageLessABlocksDefence) {
    struct Case {
        const char* what;
        float distance;
        bool facing, blocking;
        float health;
    } table[] = {
        {"open", 1.2f, true, false, 100 - 18},
        {"blocking, facing the blow", 1.2f, true, true, 100 - 18 * 0.2f},
        {"blocking, blow from behind", 1.2f, false, true, 100 - 18},
        {"out of reach", 2.5f, true, false, 100},
    };
    // Each row loads its own scene through Duel, so the check before the hit event can expect full
    // health again.
    for (const auto& c : table) {
        Duel(c.distance, c.facing);
        Melee("Target")->SetBlocking(c.blocking);
        ASSERT_TRUE(Melee()->WeakAttack()) << c.what;
        // These 12 frames end before the hit event and the 30 below run past it. The stagger test
        // expects the same blow within 20 frames, so retiming the attack animation outside that
        // window breaks both tests.
        Run(0.2f);
        EXPECT_EQ(Health()->currentHealth(), 100) << c.what << ": nothing before the hit event";
        EXPECT_TRUE(Melee()->isAttacking()) << c.what;
        Run(0.5f);
        EXPECT_NEAR(Health()->currentHealth(), c.health, 1e-3f) << c.what;
        // A blocked blow still counts as a blow, since some damage gets through; only the one out
        // of reach reports none.
        EXPECT_EQ(Record()->blows, c.health < 100 ? 1 : 0) << c.what;
    }
}

TEST_F(Combat, SwingsSpendStaminaAndComboWithinTheirWindow) {
    Duel(1.2f, true);
    auto* motor = Get<character::ThirdPersonController>("Player");
    ASSERT_TRUE(Melee()->WeakAttack());
    // The sword's cost of 15 is taken when the swing is accepted, before any frame runs, not when
    // the blow lands.
    EXPECT_FLOAT_EQ(motor->currentStamina(), 100 - 15);
    EXPECT_FALSE(Melee()->WeakAttack()) << "the trigger still waits";
    Run(0.15f);
    EXPECT_FALSE(Melee()->WeakAttack()) << "too early in the swing";
    // Counts the first swing as taken, then asks once a frame for up to 60 frames. Asking every
    // frame finds the combo window without fixing its exact time here.
    int taken = 1;
    for (int i = 0; i < 60 && taken < 3; ++i) {
        Run(kFrame);
        if (Melee()->WeakAttack()) ++taken;
    }
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(Melee()->comboIndex(), 3);
    Run(0.5f);
    // Half a second after the third swing was accepted a fourth is still refused, so the combo
    // does not wrap round while it is ending.
    EXPECT_FALSE(Melee()->WeakAttack()) << "the combo is at its end";
    Run(1.5f);
    // Three swings, three blows: once per swing each. The target flinched, so it cannot strike back.
    EXPECT_EQ(Record()->blows, 3);
    EXPECT_NEAR(Health()->currentHealth(), 100 - 3 * 18, 1e-3f);

    // Asks for far more than is left: stamina stops at 0 instead of going negative.
    motor->SpendStamina(1000);
    EXPECT_EQ(motor->currentStamina(), 0);
    EXPECT_FALSE(Melee()->WeakAttack()) << "no stamina left";
}

TEST_F(Combat, ABlowStaggersAndPlaysTheHitReaction) {
    Duel(1.2f, true);
    ASSERT_TRUE(Melee()->WeakAttack());
    // 20 frames: late enough for the blow to have landed, early enough for the stagger to be still
    // on.
    Run(0.34f);
    ASSERT_LT(Health()->currentHealth(), 100);
    EXPECT_TRUE(Health()->isStaggered());
    EXPECT_FALSE(Melee("Target")->WeakAttack()) << "staggered";
    // Two more frames give the animator time to enter the Hit state, which is not expected at the
    // moment of the blow.
    Run(kFrame * 2);
    EXPECT_TRUE(At("Target")->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    Run(0.5f);
    EXPECT_FALSE(Health()->isStaggered());
    EXPECT_TRUE(Melee("Target")->WeakAttack());
}

TEST_F(Combat, DeathFiresOnceEvenUnderTwoHitsInOneStep) {
    json target = Character("Target", "Enemy", {0, 0, 0}, {Recorder()});
    target["components"][4]["fields"] = DeathBinding("Target");
    // Two attackers, either side, swinging in the same frame.
    Load({Floor(), target, Character("A", "Player", {0, 0, -1.2f}), Character("B", "Player", {0, 0, 1.2f}, {}, {}, 180)});
    Run(0.1f);
    // Leaves 10 health, less than one blow of 18, so whichever attacker lands first kills and the
    // other must find a dead target.
    Health()->ChangeHealth(-90);
    ASSERT_TRUE(Melee("A")->WeakAttack());
    ASSERT_TRUE(Melee("B")->WeakAttack());
    Run(0.6f);
    EXPECT_TRUE(Health()->isDead());
    EXPECT_EQ(Health()->currentHealth(), 0);
    // The first blow killed; the second, in the same step, found it dead already.
    EXPECT_EQ(Record()->blows, 1);
    // Both routes are checked, the hook and the event list from the scene, because each could
    // repeat without the other.
    EXPECT_EQ(Record()->deaths, 1);
    EXPECT_EQ(Record()->deathEvents, 1);
    // Dead stays dead: more blows and healing change nothing, and the dead do not fight.
    Health()->TakeDamageValue(5);
    Health()->ChangeHealth(50);
    Health()->ChangeHealth(-300);
    EXPECT_EQ(Record()->deaths, 1);
    EXPECT_EQ(Record()->deathEvents, 1);
    EXPECT_EQ(Health()->currentHealth(), 0);
    EXPECT_FALSE(Melee("Target")->WeakAttack());
    Run(1.0f);
    EXPECT_TRUE(At("Target")->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Die"));
    // Brought back, it can die again, once.
    Health()->ResetHealth();
    EXPECT_FALSE(Health()->isDead());
    // Goes from full health to 0 without a blow, so a death by ChangeHealth reports to the hook
    // too.
    Health()->ChangeHealth(-100);
    EXPECT_EQ(Record()->deaths, 2);
}

TEST_F(Combat, TheHealthSetterClampsRefusesBadNumbersAndTellsItsHooks) {
    Load({Floor(), Character("Target", "Enemy", {0, 0, 0}, {Recorder()})});
    Run(0.1f);
    auto* h = Health();
    auto* r = Record();
    struct Case {
        float change, expected;
    } table[] = {{-30, 70}, {+50, 100}, {std::nanf(""), 100}, {INFINITY, 100}, {-1e30f, 0}};
    // The last row kills the target, and the reset at the top of the loop undoes what the row
    // before it did. The set count is read after that reset, so only the change under test is
    // measured.
    for (const auto& c : table) {
        h->ResetHealth();
        h->ChangeHealth(-0.0f);
        const int sets = r->sets;
        h->ChangeHealth(c.change);
        EXPECT_FLOAT_EQ(h->currentHealth(), c.expected) << c.change;
        if (std::isfinite(c.change)) {
            // An accepted change reports once even when clamping leaves health as it was: +50 at
            // 100 still gives one report, with 100 after it.
            EXPECT_EQ(r->sets, sets + 1);
            EXPECT_FLOAT_EQ(r->lastAfter, c.expected);
        } else {
            EXPECT_EQ(r->sets, sets) << "a refused change is not a change";
        }
    }
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "ChangeHealth refuses nan"));
    h->TakeDamageValue(-20);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "a blow of -20 is refused"));
    h->ResetHealth();
    h->ChangeMaxHealth(250);
    h->ChangeHealth(500);
    EXPECT_FLOAT_EQ(h->currentHealth(), 250);
    // Lowering the maximum pulls current health down with it, from 250 to 80.
    h->ChangeMaxHealth(80);
    EXPECT_FLOAT_EQ(h->currentHealth(), 80);
}

TEST_F(Combat, FirearmsShootByRayWithTheirRateAndAmmunition) {
    // Three rounds in all, two in the clip and one in reserve, take the test through a hit, a miss
    // into scenery, a reload and an empty gun.
    json shooter = Character("Player", "Player", {0, 0, 0}, {{{"type", "ShooterManager"}, {"fields", {{"weapon", "Player/Pistol"}}}}});
    json pistol = {{"type", "ShooterWeapon"},
                   {"fields", {{"damage", 15}, {"fireRate", 4}, {"clipSize", 2}, {"ammo", 2}, {"reserveAmmo", 1},
                               {"range", 30}, {"reloadTime", 1}}}};
    shooter["children"].push_back({{"name", "Pistol"}, {"position", {0.3, 1.2, 0.3}}, {"components", json::array({pistol})}});
    // Standing at x 0.3 puts the target straight ahead of the pistol, which hangs at the same x,
    // so a shot along +z meets it.
    json target = Character("Target", "Enemy", {0.3f, 0, 10});
    Load({Floor(), shooter, target, Box("Crate", {-5, 1, 5}, {1, 2, 1})});
    Run(0.1f);
    auto* s = Get<character::ShooterManager>("Player");
    auto* w = Get<character::ShooterWeapon>("Player/Pistol");
    Melee("Target")->SetBlocking(true);  // no use against bullets
    auto shot = s->Shoot({0, 0, 1});
    EXPECT_TRUE(shot.fired);
    EXPECT_EQ(shot.target.get(), At("Target"));
    EXPECT_FLOAT_EQ(Health()->currentHealth(), 85);
    EXPECT_FALSE(s->Shoot({0, 0, 1}).fired) << "faster than its fire rate";
    // Four shots a second means 0.25 s between them; 0.26 s rounds to 16 frames, just past that.
    Run(0.26f);
    shot = s->Shoot(glm::normalize(Vector3{-5.3f, 0, 5}));  // into the crate
    EXPECT_TRUE(shot.fired);
    EXPECT_TRUE(shot.hit);
    // The ray hit something, but a crate has no health to take, so the shot reports a hit without
    // a target.
    EXPECT_FALSE(shot.target);
    EXPECT_FLOAT_EQ(Health()->currentHealth(), 85);
    EXPECT_EQ(w->ammo, 0);
    EXPECT_TRUE(s->isReloading()) << "an empty clip reloads by itself";
    Run(0.5f);
    EXPECT_FALSE(s->Shoot({0, 0, 1}).fired) << "still reloading";
    Run(0.6f);
    // The 0.5 s and 0.6 s together pass the reload time of 1 s. The reserve held one round, so the
    // clip of two is only half filled.
    EXPECT_EQ(w->ammo, 1);
    EXPECT_EQ(w->reserveAmmo, 0);
    EXPECT_TRUE(s->Shoot({0, 0, 1}).fired);
    // Waits longer than the fire interval, so the refusal below comes from the empty gun and not
    // from the rate.
    Run(0.3f);
    EXPECT_FALSE(s->Shoot({0, 0, 1}).fired) << "out of ammunition";
    EXPECT_FLOAT_EQ(Health()->currentHealth(), 70);
}

}  // namespace
}  // namespace character_test

using character_test::HealthRecorder;
// The enemy AI tests name this type in their scenes without registering it, so they depend on this
// line being in the same test program.
HALLPASS_COMPONENT(HealthRecorder, "TestHealthRecorder") { type.Op("Died", &HealthRecorder::Died); }
