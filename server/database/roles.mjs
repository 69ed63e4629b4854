// The members of Parse Server's roles, which its class permissions and ACLs admit by the role's name.

/** Whether the player is a member of the role named `role`. */
export async function holdsRole(db, userId, role) {
  const [row] = await db.query(
    `SELECT 1 FROM "_Join:users:_Role" JOIN "_Role" ON "_Role"."objectId" = "owningId"
     WHERE "relatedId" = $1 AND "_Role".name = $2`,
    [userId, role],
  );
  return Boolean(row);
}

/** Adds the players to the role whose id is `roleId`. */
export const addToRole = (db, roleId, userIds) =>
  db.query(`INSERT INTO "_Join:users:_Role" ("owningId", "relatedId") SELECT $1, unnest($2::text[])`, [
    roleId,
    userIds,
  ]);
