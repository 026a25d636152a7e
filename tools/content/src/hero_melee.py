"""The melee heroes of the epic and legend tiers: their skill rows and what their models need."""

# Third skills of the legend heroes whose third routine needs one (the rally, the cleave,
# the death blast); without it no save could ever reach them.
EXTRA_SKILLS = {20301: [85], 20302: [86], 20303: [87]}

# Buff kind and sign of each skill whose buffs land somewhere: foes get lowering kinds
# (increase type -1, so a cleanse finds them), the hero's own side raising ones.
SKILL_BUFFS = {
    24: ("TimeATK", 1),        # 20202 marked strike (typed: the hero the first, the target the second)
    31: ("TimeATK", 1),        # 20201 landing: the hero and allies near it
    33: ("TimeDEF", -1),       # 20203 dash: struck opponents, by chance
    26: ("TimeVertigo", -1),   # 20204 shockwave: opponents near it, by chance
    66: ("TimeATK", -1),       # 20204 field strike: every opponent
    35: ("TimeDEF", -1),       # 20301 quake: opponents near it, by chance
    36: ("TimeDEF", 1),        # 20301 hop slam: its side near it
    85: ("TimeATK", 1),        # 20301 rally: melee heroes of its side
    38: ("TimeATK", 1),        # 20302 war cry (typed: both kinds below)
    86: ("TimeShield", 1),     # 20302 cleave: the hero
    39: ("TimeATK", -1),       # 20303 leech: the target
    40: ("TimeDEF", -1),       # 20303 strike: the target
    87: ("TimeDEF", -1),       # 20303 death blast (no buff given)
    64: ("TimeCriticalHit", 1),  # 20304 self buff
}

CHANCE = "20|25|30|35|40"  # a buff chance in percent, read from BuffValue01
SKILL_OVERRIDES = {
    # 20202's marked strike: the hero gets the first kind, the target the second.
    24: dict(buff2="TimeDEF", IncreaseType="1|-1", Value="180|200|220|240|260"),
    30: dict(Value="160|175|190|205|220"),                  # slash attack percent
    31: dict(Value="140|155|170|185|200"),                  # landing attack percent
    33: dict(Value="60|70|80|90|100", BuffValue01=CHANCE),  # dash strikes, several per pass
    34: dict(Value="170|185|200|215|230"),                  # cone
    26: dict(Value="120|135|150|165|180", BuffValue01=CHANCE),
    66: dict(Value="60|70|80|90|100"),
    35: dict(Value="130|145|160|175|190", BuffValue01=CHANCE),
    36: dict(Value="8|10|12|14|16"),                        # percent of each struck unit's max HP
    # The execute's BuffValue01 is the HP share (percent) under which the second hit comes.
    37: dict(Value="180|200|220|240|260", BuffValue01="20|25|30|35|40"),
    38: dict(buff2="TimeDEF", IncreaseType="1|1"),
    86: dict(Value="150|165|180|195|210"),
    # The leech's BuffValue01 is the share of the target's max HP drained.
    39: dict(Value="120|135|150|165|180", BuffValue01="5|6|7|8|9"),
    40: dict(Value="160|175|190|205|220"),
    87: dict(Value="200|225|250|275|300"),
    63: dict(Value="220|240|260|280|300"),
    65: dict(Value="160|175|190|205|220"),
    41: dict(Value="80|90|100|110|120"),
}

# 20203's dash: the hero and its copy play the state of "AnimCondition" 6.
DASH_STATE = "HitAttack"


def merge(hero_skills, skill_buffs, skill_overrides):
    for hid, extra in EXTRA_SKILLS.items():
        hero_skills[hid] = hero_skills[hid] + [s for s in extra if s not in hero_skills[hid]]
    skill_buffs.update(SKILL_BUFFS)
    for sid, cells in SKILL_OVERRIDES.items():
        skill_overrides[sid] = {**skill_overrides.get(sid, {}), **cells}


def animator(hid, controller):
    """The controller of a melee hero with what its class needs."""
    if hid != 20203:
        return controller
    controller["clips"].append({"name": DASH_STATE, "length": 0.6, "loop": True})
    controller["states"].append({"name": DASH_STATE, "clip": DASH_STATE})
    six = [{"param": "AnimCondition", "op": "equals", "value": 6}]
    for src in ("Idle", "Run", "Still", "Attack", "Hit"):
        controller["transitions"].append({"from": src, "to": DASH_STATE, "conditions": six})
    controller["transitions"].append({"from": DASH_STATE, "to": "Idle",
                                      "conditions": [{"param": "AnimCondition", "op": "equals", "value": 0}]})
    return controller
