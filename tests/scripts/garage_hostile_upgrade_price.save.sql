-- A hand edit: no checksum of the game's own, so the game reports the row and does not use it.
INSERT OR REPLACE INTO saved (key, type, value, checksum) VALUES ('priceEngine0', 'integer', -1000000, 0);
