;;; emacs_test.el --- Emacs with lexivet-cli as its Ispell  -*- lexical-binding: t -*-

(require 'ert)
(require 'lexivet-test)

(ert-deftest lexivet-flyspell-marks-what-check-flags ()
  (lexivet-test-use-lexivet)
  (should (equal (lexivet-test-flyspell
                  "The qiuck brown fox jumps over the lazy dgo. A café, teh end.\nDon't 'quote' me.\n")
                 '("qiuck" "dgo" "teh"))))

(ert-deftest lexivet-flyspell-over-a-large-region-lists-every-occurrence ()
  ;; Past `flyspell-large-region' flyspell runs lexivet-cli -l over the whole buffer.
  (lexivet-test-use-lexivet)
  (let ((text (apply #'concat (make-list 40 "Teh naïve fox wrote a lettre to the café.\n"))))
    (should (> (length text) flyspell-large-region))
    (let ((marked (lexivet-test-flyspell text)))
      (should (= (length marked) 120))
      (should (equal (delete-dups (copy-sequence marked)) '("Teh" "naïve" "lettre"))))))

(ert-deftest lexivet-ispell-word-offers-the-suggestions ()
  (lexivet-test-use-lexivet)
  (let ((offered (lexivet-test-offered "The qiuck fox.\n" "qiuck")))
    (should (equal (car offered) "quick"))
    (should (<= (length offered) 10))))

(ert-deftest lexivet-ispell-buffer-finds-the-words-in-each-encoding ()
  ;; ispell-buffer sends whole lines and finds each word by the offset answered: a wrong one
  ;; stops it with "Ispell misalignment". The en_US entry of docs/editors.md talks UTF-8; Emacs's default
  ;; dictionary and deutsch8 talk ISO-8859-1 to an Ispell.
  (lexivet-test-use-lexivet)
  (should (equal (lexivet-test-ispell-buffer "Un café naïf, a wrold.\nThe fox is in a caef.\n")
                 '("Un" "naïf" "wrold" "caef")))
  (lexivet-test-use-lexivet 'default)
  (should (equal (lexivet-test-ispell-buffer "A café, a wrold.\nThe fox is in a caef.\n")
                 '("wrold" "caef")))
  (if (not (cl-some (lambda (line) (string-prefix-p "de-DE\t" line))
                    (process-lines (getenv "LEXIVET_CLI") "languages")))
      (ert-skip "de-DE is not installed")
    (lexivet-test-use-lexivet "deutsch8")
    (should (equal (lexivet-test-ispell-buffer "Die Straße ist schön, der Wgen auch.\n")
                   '("Wgen")))))

(ert-deftest lexivet-flyspell-saves-a-word-into-the-custom-dictionary ()
  (lexivet-test-use-lexivet)
  (should (equal (lexivet-test-save-word "Zorblaq and wrold.\n" "Zorblaq") '("wrold")))
  (with-temp-buffer
    (should (= (call-process (getenv "LEXIVET_CLI") nil t nil "dict" "lookup" "Zorblaq") 0))
    (should (equal (buffer-string) "FOUND:  Zorblaq\n"))))

;;; emacs_test.el ends here
