-- The demo workspace's orders table: what the customers ordered, with the remarks the sales
-- staff typed in a hurry.
CREATE TABLE records (
  OrderNo TEXT PRIMARY KEY NOT NULL,
  CustomerNo TEXT,
  Item TEXT,
  Remarks TEXT
);

INSERT INTO records VALUES
  ('5001', '1001', 'Oak bookcase', 'Deliver in the morning; the bulding has no lift.'),
  ('5002', '1002', 'Desk lamp, brass', 'Two seperate parcels, one invoice.'),
  ('5003', '1003', 'Garden bench', 'Customer will collect it on Wensday.'),
  ('5004', '1004', 'Filing cabinet', 'Replacment for the one damaged in transit.'),
  ('5005', '1005', 'Reading chair', 'Fabric sample sent; waiting for her decison.'),
  ('5006', '1001', 'Bookends, pair', 'Gift wrap, with a note: Happy birthday!'),
  ('5007', '1006', 'Standing desk', 'Asks wether assembly is included.'),
  ('5008', '1002', 'Shelf brackets', 'Backorder untill the end of the month.');
