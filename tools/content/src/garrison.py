"""The garrison heroes' skills: which skill sits where on their rows, and the cells their
battle classes read.

The epic heroes 30201 to 30203 cast their second skill, the legends 30301 to 30303 a
skill beyond the first, so those places hold battle skills (a guard skill there would be
cast in battle). Guard skills stay on the heroes that cast by id or never cast.
"""

HERO_SKILLS = {
    30201: [76, 49], 30202: [77, 50], 30203: [78, 51],
    30301: [79, 53, 80], 30302: [81, 54, 82], 30303: [83, 55, 84],
}

# Buff kind and direction (1 raising, for friends; -1 lowering, for foes, so the cleanse
# finds it) of each skill; the heal skills carry a regeneration that no cast lays.
SKILL_BUFFS = {
    49: ("TimeATK", 1),           # the stance: the ranged units of the side
    50: ("TimeHP", 1), 51: ("TimeHP", 1), 54: ("TimeHP", 1), 55: ("TimeHP", 1), 69: ("TimeHP", 1),
    71: ("TimeHP", 1),
    53: ("TimeDEF", 1),           # the whole side
    80: ("TimeCriticalHit", 1),   # the heroes
    82: ("TimeATK", 1),           # the living heroes
    84: ("TimeImmunityHP", 1),    # the cleanse
    68: ("TimeShield", 1),        # on the hero itself
    70: ("TimeVertigo", -1),      # the area strike's chance on the foes struck
    72: ("TimeATK", 1),           # the group buff, with a second buff
    73: ("TimeSilence", -1),      # the damage over time lays no buff
    76: ("TimeDodge", 1), 77: ("TimeDodge", 1), 78: ("TimeDodge", 1), 79: ("TimeShield", 1),
    81: ("TimeShield", 1), 83: ("TimeShield", 1),
}
# The group buff's second buff.
SKILL_BUFFS2 = {72: "TimeDEF"}

HEAL = "10|12|14|16|18"  # percent of the healed unit's max HP
SKILL_OVERRIDES = {
    49: dict(BuffDuration01="0#3|4|5|6|7"),                   # the stance's seconds, after the '#'
    **{sid: dict(Value=HEAL) for sid in (50, 51, 54, 55, 69, 71)},
    70: dict(BuffValue01="20|25|30|35|40"),                   # the buff's chance in percent
    73: dict(Value="60|70|80|90|100"),                        # each tick's percent of the damage
    # The cleanse reaches more kinds at each of its three levels.
    84: dict(Lv="1|40|80", Value="0|0|0", BuffValue01="5|8|11", BuffDuration01="0#3|4|5"),
}


def animator_states(hid, clips, states, transitions, cond):
    """The stance state of the garrison heroes (state integer GuardId, 7)."""
    if hid // 10000 != 3:
        return
    clips.append(("Guard", 1.0, True))
    states.append({"name": "Guard", "clip": "Guard"})
    for src in ("Idle", "Run", "Still"):
        transitions.append({"from": src, "to": "Guard", "conditions": cond(7)})
    transitions.append({"from": "Guard", "to": "Idle", "conditions": cond(0)})
