INSERT OR REPLACE INTO saved (key, type, value) VALUES ('priceEngine0', 'integer', -1000000);
