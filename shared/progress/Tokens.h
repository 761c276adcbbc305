#pragma once
// Token counters, saved per character or bike. A counter that reaches its maximum stops
// receiving and reports its unlock achievement. The seven counters exist once per
// process, from their first use on: the seasonal present of the run reads the Santa
// counter long before any mystery card is dealt.

#include <string>

class Tokens {
 public:
  enum class TokenType {
    ERICA = 0,
    BUBBLES = 1,
    COREY = 2,
    ERICA_BIKE = 3,
    BUBBLES_BIKE = 4,
    COREY_BIKE = 5,
    SANTA = 6,
  };
  static constexpr int kTokenCount = 7;

  virtual ~Tokens() = default;

  virtual TokenType Token() const = 0;
  virtual int MaxTokens() const = 0;
  // Keys of the can-receive flag and of the count.
  virtual std::string TokenCanReceive() const = 0;
  virtual std::string TokenAmount() const = 0;

  virtual bool CanReceive() const;
  virtual void SetCanReceive(bool value);
  virtual int CurrentTokens() const;
  // Stores the count; at or above the maximum the counter is maxed out (again).
  virtual void SetCurrentTokens(int value);
  virtual void MaxedOut();

  // The counter of a type; every counter is created on the first call.
  static Tokens& Get(TokenType type);
  // Creates the seven counters unless they exist.
  static void CreateAll();
  static void Reset();

 protected:
  Tokens() = default;
  int m_CurrentTokens = 0;
  bool m_CanReceive = true;
};

// One class per counter, as the cards and the pop-ups name them.
#define DECLARE_TOKEN_CLASS(ClassName)            \
  class ClassName : public Tokens {               \
   public:                                        \
    static ClassName* Instance();                 \
    TokenType Token() const override;             \
    int MaxTokens() const override;               \
    std::string TokenCanReceive() const override; \
    std::string TokenAmount() const override;     \
    void MaxedOut() override;                     \
  };

DECLARE_TOKEN_CLASS(EricaToken)
DECLARE_TOKEN_CLASS(BubblesToken)
DECLARE_TOKEN_CLASS(CoreyToken)
DECLARE_TOKEN_CLASS(EricaBikeToken)
DECLARE_TOKEN_CLASS(BubblesBikeToken)
DECLARE_TOKEN_CLASS(CoreyBikeToken)
DECLARE_TOKEN_CLASS(SantaToken)
#undef DECLARE_TOKEN_CLASS
