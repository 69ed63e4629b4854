import { access } from '../../database/Database.mjs';
import { lockGuildOf } from '../../database/guilds.mjs';
import { addToRole } from '../../database/roles.mjs';
import { guildMembersRole, guildOfficersRole } from '../../database/schema.mjs';
import { after } from '../../shared/time.mjs';
import { refusal } from '../calls.mjs';
import { CONSTANTS, NoticeType, Role, atTier, weeklyScore } from './rules.mjs';

// A row that the master key or an older server wrote may hold null for a list, which holds nobody.
const LISTS = ['Members', 'SubLeadIds', 'WarriorIds'];

const FRESH_WEEK = {
  TotalScore: 0,
  WeeklyPenalty: 0,
  WeeklyKillRewardCount: 0,
  WeeklyCoinRewardCount: 0,
  WeeklyKillContributors: 0,
  WeeklyCoinContributors: 0,
  WeeklyCompletedGames: 0,
  WeeklyStamina: 0,
};

export function newGuildRow({ now, week }, fields) {
  return {
    createdAt: now,
    SubLeadIds: [],
    WarriorIds: [],
    Members: [],
    Tier: CONSTANTS.DefaultTier,
    CoinRewardCount: 0,
    KillRewardCount: 0,
    TotalCoinCount: 0,
    TotalKillCount: 0,
    IsFull: false,
    LastActiveDate: now,
    WeekId: week.id,
    ...FRESH_WEEK,
    ...fields,
  };
}

/**
 * One guild, locked for the length of a transaction. Change `row`, then `save()`.
 * To keep clear of deadlocks, a transaction locks one guild first and the rows of players after it.
 */
export class Guild {
  row;
  #tx;
  #now;
  #savedAudiences;

  static async lock(context, guildId) {
    return Guild.#living(context, await context.tx.locked('Guild', { objectId: guildId }));
  }

  /** Locks the guild that the player's GuildUser row names, read and locked in one statement. */
  static async lockOf(context, userId) {
    return Guild.#living(context, await lockGuildOf(context.tx, userId));
  }

  static #living(context, row) {
    if (!row?.LeaderId) throw refusal('ERR_NO_GUILD');
    return new Guild(context, row);
  }

  static async found(context, fields) {
    const guild = new Guild(context, await context.tx.insert('Guild', newGuildRow(context, fields)));
    for (const name of Object.keys(guild.#audiences())) {
      await context.tx.insert('_Role', { objectId: name, name, ...access([]) });
    }
    return guild;
  }

  constructor({ tx, now, week }, row) {
    this.#tx = tx;
    this.#now = now;
    this.row = row.WeekId < week.id ? { ...row, ...FRESH_WEEK, WeekId: week.id } : row;
    for (const list of LISTS) if (!Array.isArray(this.row[list])) this.row[list] = [];
    this.#savedAudiences = JSON.stringify(this.#audiences());
  }

  get id() {
    return this.row.objectId;
  }

  get isFull() {
    return this.row.Members.length >= atTier(CONSTANTS.MaxMemberCounts, this.row.Tier);
  }

  get membersRole() {
    return guildMembersRole(this.id);
  }

  get officersRole() {
    return guildOfficersRole(this.id);
  }

  /** The player's entry in `Members`, if they are one. */
  member(userId) {
    return this.row.Members.find(({ id }) => id === userId);
  }

  roleOf(userId) {
    if (this.row.LeaderId === userId) return Role.LEADER;
    if (this.row.SubLeadIds.includes(userId)) return Role.SUB_LEAD;
    return this.row.WarriorIds.includes(userId) ? Role.WARRIOR : Role.MEMBER;
  }

  requireRole(userId, lowest) {
    if (this.roleOf(userId) < lowest) throw refusal('ERR_INVALID_PERMISSION');
  }

  setRole(userId, role) {
    const listFor = (listed, ids) => [...ids.filter((id) => id !== userId), ...(role === listed ? [userId] : [])];
    this.row.SubLeadIds = listFor(Role.SUB_LEAD, this.row.SubLeadIds);
    this.row.WarriorIds = listFor(Role.WARRIOR, this.row.WarriorIds);
    if (role === Role.LEADER) this.row.LeaderId = userId;
  }

  /** `player` is a locked GuildUser row without a guild. */
  async admit(player) {
    if (this.isFull) throw refusal('ERR_MAX_MEMBER_COUNT');
    this.row.Members.push({ id: player.UserId, coin: 0, kill: 0, totalCoins: 0, totalKills: 0 });
    // Before the row changes, which takes their officers' sight of it along.
    await this.#tx.remove('GuildRequest', { UserId: player.UserId });
    // An invitation to a guild that one is in is answered: the join takes it, so none is left to delete afterwards.
    await this.#tx.remove('GuildInvite', { ReceiverId: player.UserId, GuildId: this.id });
    await this.#tx.update('GuildUser', player.objectId, {
      GuildId: this.id,
      JoinDate: this.#now,
      LastActiveDate: this.#now,
      KillRewardCount: 0,
      CoinRewardCount: 0,
    });
  }

  async dismiss(player) {
    this.setRole(player.UserId, Role.MEMBER);
    this.row.Members = this.row.Members.filter(({ id }) => id !== player.UserId);
    await this.#tx.update('GuildUser', player.objectId, { GuildId: '', GuildCard: '' });
    await this.#tx.remove('GuildInvite', { SenderId: player.UserId });
  }

  /** Leaves a notice that the player sees on next opening the guild screen. */
  notify(userId, type, { Tag = 0, Content = '' } = {}) {
    const notice = { GuildId: this.id, UserId: userId, NoticeType: type, Tag, Content, createdAt: this.#now };
    return this.#tx.insert('GuildNotice', { ...notice, ...access([userId], [userId]) });
  }

  /**
   * Adds a chat line: what `player` typed, or with a `type` what happened to them. A line that the player's game named
   * `lineId` is added once: named again, it is the line stored. Gives the line.
   */
  async post(player, { message = '', type = NoticeType.NONE, lineId }) {
    const stored = lineId && (await this.#tx.first('GuildChat', { UserId: player.UserId, LineId: lineId }));
    if (stored) return stored;
    // Games ask for the lines later than their newest, so no line may share or precede the time of an earlier one.
    const previous = await this.#tx.newest('GuildChat', { GuildId: this.id });
    const createdAt = previous && previous.createdAt >= this.#now ? after(previous.createdAt, 1) : this.#now;
    const line = { GuildId: this.id, UserId: player.UserId, PlayerName: player.PlayerName, Message: message };
    const named = lineId ? { LineId: lineId } : {};
    return this.#tx.insert('GuildChat', {
      ...line,
      ...named,
      NoticeType: type,
      createdAt,
      ...access([this.membersRole]),
    });
  }

  async save() {
    const derived = { IsFull: this.isFull, TotalScore: weeklyScore(this.row), LastActiveDate: this.#now };
    await this.#tx.update('Guild', this.id, { ...this.row, ...derived });
    if (JSON.stringify(this.#audiences()) !== this.#savedAudiences) await this.#saveAudiences();
  }

  // Who belongs to each of the guild's two roles. A role's id is its name.
  #audiences() {
    const members = this.row.Members.map(({ id }) => id);
    const nameOf = (role) => role.slice('role:'.length);
    return {
      [nameOf(this.membersRole)]: members,
      [nameOf(this.officersRole)]: members.filter((id) => this.roleOf(id) >= Role.SUB_LEAD),
    };
  }

  async #saveAudiences() {
    for (const [role, userIds] of Object.entries(this.#audiences())) {
      await this.#tx.remove('_Join:users:_Role', { owningId: role });
      await addToRole(this.#tx, role, userIds);
    }
  }
}
